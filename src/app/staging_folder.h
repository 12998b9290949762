// A run builds its result beside the destination, in a folder of the same parent (so on the same
// volume), and moves it into place only once it is whole and checked. So the destination holds
// either what it held before the run or the run's whole result. Two names say how far a run got:
//   "<destination>.ver4conv-staging": the copy and the conversion under way. A leftover one is an
//     unfinished run: the next run into the same destination removes it and begins anew.
//   "<destination>.ver4conv-moving": the checked result, being moved file by file into a
//     destination that exists. A leftover one is a move cut off (the destination holds part of
//     the new files): the next run into the same destination first finishes that move, tells
//     so in a notice, and then converts as usual.
// A destination that does not exist receives the staging folder in one rename and never sees
// the second name. For a drive's root the folders are "ver4conv-staging" and "ver4conv-moving"
// in the root itself.
#pragma once

#include <functional>
#include <string>

#include "base/status.h"
#include "platform/file_system.h"

namespace ver4conv {

// `destination` is a validated folder name with its final "\"; so are the answers.
std::string StagingFolderOf(const std::string& destination);
std::string MovingFolderOf(const std::string& destination);
// The file beside them that a run into `destination` holds locked from before it takes over
// the leftovers until its result is in place, so that two runs into one destination never meet:
// the second one would take the first one's staging folder for a leftover and remove it.
// "<destination>.ver4conv-lock", "ver4conv-lock" for a drive's root; no run that ends leaves it.
std::string RunLockOf(const std::string& destination);
// The folder that holds `destination` and the names a run uses beside it, with its final "\"
// ("C:\DATA\" for "C:\DATA\SITE1\"); for a level directly under a drive's root, the root.
std::string FolderHolding(const std::string& destination);
// True when the last level of `folder` (with or without its final "\") is named as one of the
// two, regardless of letter case: such a folder is never a data set.
bool IsWorkFolderName(const std::string& folder);

// Clears what an earlier run into `destination` left beside it (see above). `*finished_move`
// tells that a cut-off move was finished.
Status TakeOverLeftovers(FileSystem& fs, const std::string& destination, bool* finished_move);

// OK when each plain file of `folder` could take its place in `destination`: its namesake there
// is missing or a plain file, never a folder or a link (a run writes through no link). Checked
// for the source's files before the copy and for the staging folder's before the move, so that
// a move is never begun that a folder or a link in the way would stop half done.
Status CheckPlacesInDestination(FileSystem& fs, const std::string& folder,
                                const std::string& destination);

// Moves the checked staging folder into place. `at_point` is told "move" at the moment a kill
// would leave the move half done.
Status MoveIntoPlace(FileSystem& fs, const std::string& destination,
                     const std::function<void(const char*)>& at_point);

}  // namespace ver4conv
