/*
 * Checks how the data folder is chosen, created and remembered, and how the preference store opens
 * inside it. Choosing a folder is tested through a lookup function passed to Resolve, so the
 * process environment is never changed. Creating folders and opening the store run on real files
 * in a temporary directory. The current folder outlives a single store, so the last test saves it
 * first and puts it back.
 */
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "support/TempDir.h"

namespace wk {
namespace {

// One row of the table. An empty overrideDir means no override. A variable missing from the map is
// looked up as null, while one mapped to "" is set but empty, and both make Resolve move on to the
// next source.
struct ResolveCase {
    const char* overrideDir;
    std::map<std::string, std::string> environment;
    const char* expected;
};

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
    const ResolveCase cases[] = {
        {"/games/save", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/games/save"},
        {"relative/dir", {{"HOME", "/home/a"}}, "relative/dir"},
        {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/xdg/wildkin"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.local/share/wildkin"},
        // A relative XDG value is invalid by the XDG rules and ignored.
        {"", {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/a"}}, "/home/a/.local/share/wildkin"},
        {"", {{"HOME", "/home/b"}}, "/home/b/.local/share/wildkin"},
    };
    for (const ResolveCase& c : cases) {
        // The returned pointer refers to a string inside the case's map, which outlives the
        // Resolve call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataFolder::Resolve(c.overrideDir, lookup), std::filesystem::path(c.expected)) << c.overrideDir;
    }
}

TEST(DataFolderTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
    const auto none = [](const char*) -> const char* { return nullptr; };
    const std::filesystem::path resolved = DataFolder::Resolve("", none);
    // Every account has a home entry here; the folder is below it.
    ASSERT_FALSE(resolved.empty());
    // The home path differs between machines, so only the last component and absoluteness can be
    // checked.
    EXPECT_EQ(resolved.filename(), "wildkin");
    EXPECT_TRUE(resolved.is_absolute());
}

TEST(DataFolderTest, EnsureCreatesNestedFoldersAndRefusesFiles) {
    test::TempDir dir;
    std::string error;
    EXPECT_TRUE(DataFolder::Ensure(dir / "a" / "b" / "c", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(DataFolder::Ensure(dir / "a", &error)) << "an existing folder is fine: " << error;

    std::FILE* f = std::fopen((dir / "file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A file can block in two ways: by sitting at the wanted path, or by standing where a parent
    // folder is needed.
    for (const auto& path : {dir / "file", dir / "file" / "sub"}) {
        // Cleared each round so that an earlier message cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(DataFolder::Ensure(path, &error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    error.clear();
    EXPECT_FALSE(DataFolder::Ensure("", &error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

TEST(DataFolderTest, ThePreferenceFileLivesInTheFolder) {
    EXPECT_EQ(DataFolder::PreferenceFile("/d"), std::filesystem::path("/d/prefs.db"));
}

TEST(DataFolderTest, TheGamesStoreOpensInItsFolderAndMakesItTheCurrentOne) {
    test::TempDir dir;
    const std::filesystem::path previous = DataFolder::Current();
    const std::filesystem::path folder = dir / "nested" / "wildkin";
    std::string error;
    {
        // Neither "nested" nor "wildkin" exists yet, so opening the store has to create both
        // levels.
        auto store = PreferenceStore::OpenInDataFolder(folder, &error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("kept", 7);
        EXPECT_EQ(DataFolder::Current(), folder) << "other features keep their files beside the save";
    }
    EXPECT_TRUE(std::filesystem::exists(DataFolder::PreferenceFile(folder)));
    // Put back before the failing open, so the last check can show that a refused folder leaves
    // the current one alone.
    DataFolder::SetCurrent(previous);

    // A regular file where the folder should be: no store, and the reason names the place.
    const std::filesystem::path blocked = dir / "file";
    std::FILE* f = std::fopen(blocked.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(PreferenceStore::OpenInDataFolder(blocked / "sub", &error), nullptr);
    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
    EXPECT_EQ(DataFolder::Current(), previous);
}

}  // namespace
}  // namespace wk
