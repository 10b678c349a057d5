// A project folder put in place whole or not at all: every file is written and synced in a
// temporary sibling folder, which is then renamed to the project's name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "motoquill/project.hpp"

namespace motoquill {

struct FolderOutcome {
    bool ok = false;
    std::string message;  // why nothing was written, when !ok
};

// Writes `files` (paths starting with "NAME/") into `out`, which is created when missing.
// A project folder that exists and is not empty, or one that another run puts in place
// first, is refused; on any failure the temporary folder is removed.
FolderOutcome writeProjectFolder(const std::filesystem::path& out, const std::string& name,
                                 const std::vector<ProjectFile>& files);

}  // namespace motoquill
