// Registry key files: any text gives values, the text written back keeps
// them (and every line that is no value), and a key opened on the file
// reads and changes them like the text does.
#include "platform/Registry.h"
#include "platform/RegistryText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

using namespace tesselino;

namespace {

std::filesystem::path Root, KeyFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where possible: every change syncs the key file to disk.
    std::string pattern =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm/fuzz-registry-XXXXXX" : "/tmp/fuzz-registry-XXXXXX";
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    ::setenv("MORVAN_REGISTRY_ROOT", pattern.c_str(), 1);
    Root = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    });
    const std::filesystem::path hive = Root / "HKEY_CURRENT_USER";
    std::filesystem::create_directories(hive);
    KeyFile = hive / "Fuzz.reg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const RegistryText text = RegistryText::parse(input);
    const auto values = text.values();
    const std::string formatted = text.format();
    const RegistryText again = RegistryText::parse(formatted);
    FUZZ_CHECK(again.values() == values);
    FUZZ_CHECK(again.format() == formatted);
    for (const auto& v : values)
        FUZZ_CHECK(text.value(v.name) == v.data);

    {
        std::ofstream out(KeyFile, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    auto key = RegistryKey::create(RegistryHive::CurrentUser, "Fuzz");
    FUZZ_CHECK(key.has_value());
    auto read = key->values();
    FUZZ_CHECK(read && *read == values);
    const std::string name = values.empty() ? std::string("Neu") : values.front().name;
    FUZZ_CHECK(key->writeValue(name, "x\"\\\n").has_value());
    RegistryText changed = text;
    changed.set(name, "x\"\\\n");
    auto reread = key->values();
    FUZZ_CHECK(reread && *reread == changed.values());
    return 0;
}
