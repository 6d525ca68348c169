#pragma once

// Pictures decoded once per test program. Every whole-game test launches the game, which decodes
// the content pack's pictures anew; the same bytes give the same pixels, so the decoder in place
// is wrapped by one that keeps each picture it decoded and hands a copy to the next request for
// the same bytes, and to the child processes the program starts (MemoFiles.h). A failure is never
// kept: damaged bytes take the decoder's own path every time, and so does a picture larger than
// the request allows. Any thread.

namespace testsupport {

// Wraps the image codec installed now (the platform's, which each launch of the game installs
// anew); nothing when it is wrapped already.
void memoizeDecodedImages();

}  // namespace testsupport
