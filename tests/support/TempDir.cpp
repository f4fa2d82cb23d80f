/*
 * Creates a uniquely named folder under the system's temporary path and deletes it on destruction.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

namespace wk::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wildkin-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        return;
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // The path is empty when creation failed, and there is nothing to remove.
    if (path_.empty()) return;
    std::error_code ec;
    // Tests may leave read-only folders behind; give write permission back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) {
            // Permission is added before the iterator advances, so it can then enter the folder.
            // The error_code overloads report failures without throwing from the destructor.
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    std::filesystem::remove_all(path_, ec);
}

}  // namespace wk::test
