// Reads the #include lines of every source file and checks them against the
// layers: each folder may include only the folders below it, so no upward
// include and no circle between folders can creep in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kCore = {"platform", "game/engine", "game/play", "game/persistence"};

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Which folders each folder may include (besides itself). "program" is the
// files directly in game/ and setup/: main.cpp and the game's window assembly.
// The windows share the kit in game/windows/kit/ and know nothing of each other: the
// program hands the main window the calls that open the other dialogs.
const std::map<std::string, std::vector<std::string>>& Rules()
{
    static const auto rules = [] {
        const std::vector<std::string> windows = {"game/windows/engine", "game/windows/play",
                                                  "game/windows/persistence", "game/windows/designer"};
        const std::vector<std::string> kit = Plus(kCore, {"widgets"});
        const std::vector<std::string> windowBase = Plus(kit, {"game/windows/kit"});
        std::map<std::string, std::vector<std::string>> r;
        r["platform"] = {};
        r["game/engine"] = {"platform"};
        r["game/play"] = {"platform", "game/engine"};
        r["game/persistence"] = {"platform", "game/engine"};
        r["widgets"] = {"platform"};
        r["game/windows/kit"] = kit;
        for (const std::string& w : windows)
            r[w] = windowBase;
        r["setup/core"] = {"platform"};
        r["setup/ui"] = {"platform", "widgets", "setup/core"};
        r["program"] = Plus(Plus(windowBase, windows), {"setup/core", "setup/ui"});
        r["tools"] = Plus(kCore, {"setup/core", "testkit"});
        r["testkit"] = kCore;
        r["testkit/ui"] = {};  // Qt helpers of window tests and benchmarks
        r["bench"] = Plus(kCore, {"testkit"});
        // The window benchmarks drive the whole program's windows.
        r["bench/ui"] = Plus(r["program"], {"program", "testkit", "testkit/ui"});
        return r;
    }();
    return rules;
}

// The folder a path below the source root belongs to, or empty for none.
std::string FolderOf(const std::string& path)
{
    for (const char* top : {"game/", "setup/"})
        if (path.rfind(top, 0) == 0 && path.find('/', std::string(top).size()) == std::string::npos)
            return "program";
    std::string best;
    for (const auto& [folder, mayUse] : Rules())
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size())
            best = folder;
    return best;
}

bool MayInclude(const std::string& from, const std::string& to)
{
    if (from == to)
        return true;
    const auto rule = Rules().find(from);
    if (rule == Rules().end())
        return false;
    for (const std::string& allowed : rule->second)
        if (allowed == to)
            return true;
    return false;
}

struct Include {
    std::string file;    // the including file, below the source root
    std::string target;  // the included file, below the source root
};

// The quoted name of an #include line, or empty.
std::string IncludedName(const std::string& line)
{
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"')
        return {};
    const std::size_t end = line.find('"', i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

std::vector<Include> ReadIncludes(const fs::path& root)
{
    std::vector<Include> found;
    for (const char* top : {"platform", "game", "widgets", "setup", "tools", "testkit", "bench"}) {
        if (!fs::exists(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            while (std::getline(in, text))
                if (std::string target = IncludedName(text); !target.empty()) {
                    // A bare name is a neighbour in the same folder.
                    if (target.find('/') == std::string::npos)
                        target = fs::path(file).parent_path().generic_string() + "/" + target;
                    found.push_back({file, target});
                }
        }
    }
    return found;
}

// A circle through the folder graph, as "a -> b -> a", or empty.
std::string FindCircle(const std::map<std::string, std::set<std::string>>& edges)
{
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string circle;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        if (const auto it = edges.find(node); it != edges.end())
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    bool on = false;
                    for (const std::string& p : path)
                        if (on || p == next) {
                            on = true;
                            circle += p + " -> ";
                        }
                    circle += next;
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, targets] : edges)
        if (state[node] == 0 && visit(node))
            return circle;
    return {};
}

TEST(IncludeRules, TheRulesKnowTheLayers)
{
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"game/engine/GameState.cpp", "platform/Picture.h", true},
        {"game/engine/X.cpp", "game/persistence/Settings.h", false},
        {"game/play/X.cpp", "game/persistence/X.h", false},
        {"game/persistence/X.cpp", "game/play/X.h", false},
        {"platform/X.cpp", "game/engine/X.h", false},
        {"widgets/X.cpp", "platform/LoadPicture.h", true},
        {"widgets/X.cpp", "game/engine/X.h", false},
        {"game/windows/kit/X.cpp", "game/windows/play/X.h", false},
        {"game/windows/engine/X.cpp", "game/windows/kit/PaintBox.h", true},
        {"game/windows/engine/X.cpp", "game/windows/persistence/X.h", false},
        {"game/windows/persistence/X.cpp", "game/windows/engine/X.h", false},
        {"game/windows/designer/X.cpp", "game/windows/play/X.h", false},
        {"game/windows/play/UnitMain.cpp", "game/windows/engine/UnitNeuSpiel.h", false},
        {"game/windows/play/UnitMain.cpp", "game/persistence/GameOptions.h", true},
        {"game/main.cpp", "game/windows/play/UnitMain.h", true},
        {"setup/core/X.cpp", "game/engine/X.h", false},
        {"setup/core/X.cpp", "setup/ui/X.h", false},
        {"tools/puzzle-tool/X.cpp", "game/windows/play/X.h", false},
        {"bench/X.cpp", "tests/platform/X.h", false},
        {"bench/X.cpp", "testkit/X.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayInclude(FolderOf(c.from), FolderOf(c.to)), c.allowed) << c.from << " -> " << c.to;

    EXPECT_EQ(FindCircle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
    EXPECT_EQ(FindCircle({{"a", {"b", "c"}}, {"b", {"c"}}}), "");
}

TEST(IncludeRules, EveryIncludePointsDownTheLayers)
{
    const std::vector<Include> includes = ReadIncludes(TESSELINO_SOURCE_DIR);
    ASSERT_GT(includes.size(), 100u) << "no sources found below " << TESSELINO_SOURCE_DIR;
    for (const Include& i : includes) {
        const std::string from = FolderOf(i.file);
        const std::string to = FolderOf(i.target);
        EXPECT_FALSE(from.empty()) << i.file << " lies in a folder without include rules";
        if (from.empty())
            continue;
        EXPECT_TRUE(MayInclude(from, to))
            << i.file << " includes " << i.target << ": " << from << " may not use " << (to.empty() ? i.target : to);
    }
}

TEST(IncludeRules, NoFolderIncludesItselfInACircle)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& i : ReadIncludes(TESSELINO_SOURCE_DIR)) {
        const std::string from = FolderOf(i.file);
        const std::string to = FolderOf(i.target);
        if (from != to)
            edges[from].insert(to.empty() ? i.target : to);
    }
    EXPECT_EQ(FindCircle(edges), "");
}

}  // namespace
