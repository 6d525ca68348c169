#pragma once

namespace audio2d {

// A hand-driven clock for the music output, for tests. With the manual clock on, the next music
// output opened (when no music player is alive) is a loopback device that plays nothing by
// itself: music moves on only as far as advanceMusicClock renders it, so every end of file, loop
// pass and position is decided by the caller, not by time passing. Main thread only.
void useManualMusicClock(bool manual);

// Plays the given seconds of the manual music output, in slices short enough that no player's
// queue runs dry; after each slice every player's worker has brought its state up to date (the
// end of the file seen, the next pass queued, the position read). Nothing when no player is
// alive or the live output is a real device.
void advanceMusicClock(double seconds);

}  // namespace audio2d
