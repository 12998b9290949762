// A test hook, for the tests that kill or interrupt a run at a chosen moment: when the
// environment variable VER4CONV_TEST_PAUSE_AT names a point, the run writes
// "VER4CONV_TEST_PAUSED <point>" on a line of standard error when it reaches that point and
// waits there until it is interrupted (then it goes on to its next safe point and stops) or
// killed, or for at most a minute. Unset, it costs one look at the environment per run.
// Points: "before-copy", "x1-ahead" (in a batch beside others: X1 converted before the lock),
// "x1-checked" (X1's outputs checked, the dictionaries not yet written, the lock held),
// "x1-written" (the dictionaries written), "x1-done" (the lock let go),
// "before-move", "move" (the result being moved into the destination).
#pragma once

namespace ver4conv {

void PauseAtTestPoint(const char* point);

}  // namespace ver4conv
