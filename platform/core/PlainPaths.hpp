#pragma once
// LUMIRA_NO_FAST_PATHS=1 in the environment asks every routine that has a fast path beside its
// plain reference (pixel kernels, blits, region shortcuts, paint shortcuts) for the reference, so
// a run can show that both give the same result. Any other value, or none, leaves the fast paths.
namespace lu {

// Whether the plain paths were asked for. The environment is read at the first call and the
// answer kept for the life of the process: a choice made from it cannot change in the middle of
// a run. Safe to call from any thread.
bool PlainPathsRequested();

}  // namespace lu
