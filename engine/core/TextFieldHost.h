#pragma once

#include <vector>

namespace engine2d::platform {

class UITextField;

// The view that text fields are laid over and that holds the keyboard on their behalf: the
// platform's GL view derives from it and makes itself the current host, so that the engine and
// its extensions reach the platform's text fields without the platform layer (the namespace
// says whose views they are). Main thread only.
class TextFieldHost {
public:
    // The class of the text field an edit box lays over the view.
    static constexpr const char* kEditBoxTextFieldClass = "CustomUITextField";

    static TextFieldHost* current();  // null while the platform has no view

    virtual ~TextFieldHost();  // the fields on it lose their superview
    TextFieldHost(const TextFieldHost&) = delete;
    TextFieldHost& operator=(const TextFieldHost&) = delete;

    // Text fields laid over the view (not owned), in the order added; a field already on a view
    // moves here. A field leaves when it is removed or destroyed.
    void addSubview(UITextField* field);
    const std::vector<UITextField*>& subviews() const { return subviews_; }

    // Shows the keyboard; hides it, whoever it was shown for.
    virtual bool becomeFirstResponder() = 0;
    virtual bool resignFirstResponder() = 0;
    // View points per design point, horizontally.
    virtual float viewPointsPerDesignPoint() const = 0;

protected:
    TextFieldHost() = default;
    static void setCurrent(TextFieldHost* host);
    void resignFields();  // no field holds the keyboard any more

private:
    friend class UITextField;  // leaves the subviews
    void removeSubview(UITextField* field);

    std::vector<UITextField*> subviews_;
};

}  // namespace engine2d::platform
