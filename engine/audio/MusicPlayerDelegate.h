#pragma once

namespace audio2d {

class MusicPlayer;

// Told by a MusicPlayer, on the main thread, when its file played to its natural end.
class MusicPlayerDelegate {
public:
    virtual void audioPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) = 0;

protected:
    ~MusicPlayerDelegate() = default;
};

}  // namespace audio2d
