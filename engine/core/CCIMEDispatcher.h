#pragma once

#include <vector>

namespace engine2d {

class CCIMEDelegate;
struct CCIMEKeyboardNotificationInfo;

// Hands keyboard text to the one delegate attached to the keyboard and keyboard notifications
// to every registered delegate. Delegates are not owned; they register themselves while they
// live. Main thread only.
class CCIMEDispatcher {
public:
    static CCIMEDispatcher* sharedDispatcher();

    CCIMEDispatcher(const CCIMEDispatcher&) = delete;
    CCIMEDispatcher& operator=(const CCIMEDispatcher&) = delete;

    // Null or already listed: ignored. The newest delegate comes first.
    void addDelegate(CCIMEDelegate* delegate);
    // Unlisted: ignored. Removing the attached delegate ends the attachment without telling it.
    void removeDelegate(CCIMEDelegate* delegate);

    // Attaching over an attached delegate needs the old one's consent to detach and the new
    // one's to attach; a refusal leaves the old one attached. False when refused or unlisted.
    bool attachDelegateWithIME(CCIMEDelegate* delegate);
    // True only for the attached delegate when it agrees to detach.
    bool detachDelegateWithIME(CCIMEDelegate* delegate);

    // To the attached delegate; null text or a length of 0 or less is dropped.
    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();

    // To every listed delegate, newest first.
    void dispatchKeyboardWillShow(const CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(const CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(const CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(const CCIMEKeyboardNotificationInfo& info);

private:
    using Notification = void (CCIMEDelegate::*)(const CCIMEKeyboardNotificationInfo&);

    CCIMEDispatcher() = default;
    ~CCIMEDispatcher() = default;
    bool isListed(const CCIMEDelegate* delegate) const;
    void notifyAll(Notification notification, const CCIMEKeyboardNotificationInfo& info);

    std::vector<CCIMEDelegate*> m_delegates;  // newest first
    CCIMEDelegate* m_pAttached = nullptr;
};

}  // namespace engine2d
