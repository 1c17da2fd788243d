// mvpack refuses in German: what could not be used, and why.
#include "tests/setup/TestPackages.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using namespace tesselino::setup::testing;

TEST(Mvpack, RefusalsNameWhatAndWhyInGerman)
{
    // Every case reuses the same manifest, error file and output paths inside this one temporary
    // folder.
    TempFolder root;
    const std::string manifest = (root / "p.manifest").string();
    const struct {
        const char* text;  // nullptr: no manifest at all
        std::string err;
    } cases[] = {
        {nullptr, "mvpack: Das Manifest \"" + manifest +
                      "\" lässt sich nicht lesen: Die Datei oder der Ordner existiert nicht.\n"},
        {"name = A\nfoo = 1\n", "mvpack: " + manifest + ": Zeile 2: unbekannter Schlüssel \"foo\".\n"},
        {"name = A/B\n", "mvpack: " + manifest + ": Der Programmname \"A/B\" kann kein Name eines Ordners"},
        {"name = A\n[file]\nsource = fehlt.txt\n", "mvpack: Die Quelldatei \"" + (root / "fehlt.txt").string() +
                                                       "\" lässt sich nicht lesen: Die Datei oder der Ordner "
                                                       "existiert nicht.\n"},
    };
    for (const auto& c : cases) {
        // Removes the manifest left by the previous case. On the first pass the file is missing,
        // and remove just returns false without throwing.
        std::filesystem::remove(manifest);
        if (c.text)
            writeFile(manifest, bytesOf(c.text));
        const std::string err = (root / "err.txt").string();
        const std::string command = std::string(TESSELINO_BIN_DIR) + "/mvpack build " + manifest + " -o " +
                                    (root / "p.mvs").string() + " 2>" + err;
        // The redirection is passed to the shell, so the German refusal lands in err.txt.
        const int status = std::system(command.c_str());
        // A run that is killed by a signal maps to -1, so it can never pass as the expected exit
        // code 1.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << c.err;
        // rfind(c.err, 0) gives 0 only when the file starts with the expected text. This lets the
        // folder-name case check just its leading part.
        EXPECT_EQ(readText(err).rfind(c.err, 0), 0u) << readText(err);
        // A refused build must leave no package file behind.
        EXPECT_FALSE(std::filesystem::exists(root / "p.mvs"));
    }
}
