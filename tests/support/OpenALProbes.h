#pragma once

// What OpenAL says of a source, for the tests of the audio engine and of the game's sounds
// (their programs link OpenAL).

#include <AL/al.h>

namespace testsupport {

// AL_INITIAL, AL_PLAYING, AL_PAUSED or AL_STOPPED.
inline ALint stateOf(unsigned int source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The buffer attached to the source; 0 for none.
inline ALint bufferOf(unsigned int source) {
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    return buffer;
}

}  // namespace testsupport
