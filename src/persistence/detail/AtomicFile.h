#pragma once
// Whole-file replacement that a crash cannot tear, and the sweep of what a crash leaves behind.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace ragduel::persistence::detail {

// Temporary files are ".ragduel-tmp-" plus six characters: never the name of a saved key's file,
// which always ends with ".database".
inline constexpr std::string_view TemporaryPrefix = ".ragduel-tmp-";

// Replaces directory/fileName with `data`: a uniquely named temporary file in the same directory
// gets all the bytes and is fsynced, then renamed over the target, then the directory is fsynced
// so the rename itself survives a power cut. Readers see the old whole file or the new whole file.
// The error names the file and the OS reason; the temporary file is removed on failure.
engine::Status WriteFileAtomically(const std::filesystem::path& directory, const std::string& fileName,
                                   std::string_view data);

// Removes temporary files a killed writer left in `directory`; returns how many were removed.
int SweepTemporaryFiles(const std::filesystem::path& directory);

}  // namespace ragduel::persistence::detail
