/*
 * Answers share requests locally. presentShareSheet schedules one answer through calls_ after the
 * service delay, taking its response code from the "share-response-code" setting. When that code
 * is kShareSucceeded it records the shared content, and then it tells the delegate.
 * sheetPresented_ lets only one sheet wait at a time, and reset cancels the waiting answer and
 * clears the flag. canLoadImage checks that a picture decodes. The WeChat and open-address hooks
 * only keep a flag or write a log line.
 */
#include "game/platform/local/ShareClient.h"

#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"
#include "game/platform/local/ShareClientDelegate.h"

#include "engine/base/CCLog.h"
#include "engine/base/FileSource.h"
#include "engine/graphics/CCImage.h"

#include <memory>

namespace Brivel::local {

using engine2d::LogLevel;

ShareClient& ShareClient::shared() {
    static auto* client = new ShareClient();  // lives through static destruction
    return *client;
}

bool ShareClient::canLoadImage(const std::string& path) {
    if (path.empty()) return false;
    engine2d::CCImage image;
    if (path.front() != '/') return image.initWithImageFile(path.c_str(), engine2d::kCCImageFormatUnknown);
    // The archive has no entry of a full path: such a picture lies beside it.
    unsigned long size = 0;
    // The unique_ptr of an array takes the returned buffer and frees it with delete[]; size
    // receives its length.
    const std::unique_ptr<unsigned char[]> bytes(engine2d::FileSource::shared()->getLooseFileData(path, &size));
    if (!bytes) return false;  // the file source said why
    if (image.initWithImageData(bytes.get(), static_cast<long>(size))) return true;
    engine2d::ccLog(LogLevel::Warning, "share", "cannot decode '%s'", path.c_str());
    return false;
}

void ShareClient::presentShareSheet(const std::string& appKey, const Content& content,
                                    ShareClientDelegate* delegate) {
    if (appKey.empty()) {
        engine2d::ccLog(LogLevel::Warning, "share", "no app key: the share sheet stays closed");
        return;
    }
    // A second request while one is waiting is dropped, and its delegate is never told.
    if (sheetPresented_) return;
    sheetPresented_ = true;
    // content is copied into the lambda, so the caller's Content may go away before the answer
    // fires.
    calls_.after(serviceDelay(), [this, content, delegate] {
        sheetPresented_ = false;
        const ShareResponse response{kShareSheetViewType, settingInt("share-response-code")};
        if (response.responseCode == kShareSucceeded) {
            Json::Value record;
            record["text"] = content.text;
            record["picture"] = content.picturePath.empty() ? Json::Value()
                                                            : Json::Value(content.picturePath);
            // networks is written as an array even when it is empty, so every shared record has
            // the key.
            Json::Value& networks = record["networks"] = Json::Value(Json::arrayValue);
            for (const std::string& network : content.networks) networks.append(network);
            recordSent(kShareRecordFile, std::move(record));
        }
        if (delegate != nullptr) delegate->didFinishShare(response);
    });
}

void ShareClient::registerWeChatApp(const std::string& appId) {
    weChatRegistered_ = !appId.empty();
    if (!weChatRegistered_) {
        engine2d::ccLog(LogLevel::Warning, "share", "no WeChat application identifier");
    }
}

bool ShareClient::handleOpenURL(const std::string& url) {
    // No other application calls back into the game here; the address is not the client's.
    engine2d::ccLog(LogLevel::Debug, "share", "opened with an address: %zu bytes", url.size());
    return false;
}

void ShareClient::applicationDidBecomeActive() {
    engine2d::ccLog(LogLevel::Debug, "share", "application active");
}

void ShareClient::reset() {
    calls_.cancelAll();
    sheetPresented_ = false;
}

}  // namespace Brivel::local
