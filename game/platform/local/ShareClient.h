#pragma once

#include "game/platform/local/DeferredCalls.h"

#include <string>
#include <vector>

namespace Brivel::local {

class ShareClientDelegate;

// The social-share client with its WeChat target, kept locally: the share sheet "shares" after
// the service delay with the response code of "share-response-code", a text that was shared is
// written to kShareRecordFile, and the delegate hears of it on the main thread.
class ShareClient {
public:
    struct Content {
        std::string text;
        std::string picturePath;  // a loose file's full path, or an archive entry's name; empty: none
        std::vector<std::string> networks;
    };

    static ShareClient& shared();

    // Whether the picture decodes: a full path is a loose file read from disk (as the content
    // pack lays the share picture beside the archive), any other name an archive entry.
    static bool canLoadImage(const std::string& path);

    // An empty app key opens nothing. The delegate is not owned and must outlive the sheet.
    void presentShareSheet(const std::string& appKey, const Content& content,
                           ShareClientDelegate* delegate);
    bool isSheetPresented() const { return sheetPresented_; }

    void registerWeChatApp(const std::string& appId);
    bool isWeChatRegistered() const { return weChatRegistered_; }
    void setWeChatMessageType(int type) { weChatMessageType_ = type; }
    int weChatMessageType() const { return weChatMessageType_; }

    // An address another application opened the game with; true when it was the client's.
    bool handleOpenURL(const std::string& url);
    void applicationDidBecomeActive();

    void reset();  // closes the sheet without an answer

private:
    ShareClient() = default;

    DeferredCalls calls_;
    bool sheetPresented_ = false;
    bool weChatRegistered_ = false;
    int weChatMessageType_ = 0;
};

}  // namespace Brivel::local
