#pragma once

#include <string>
#include <vector>

namespace Brivel::content {

// A widget tree written as an indented outline, turned into the UI file (current format) that the
// engine's reader builds. Source lines ('#' starts a comment):
//   design <W>x<H>                      the size the layout is made for
//   <Class> <name> [key=value ...]      one widget; two more spaces of indent than a widget make a
//                                       child of it
// Shorthand keys: image=P (the class's picture, a file P beside the UI file), size=WxH (a
// container's size), inner=WxH (a scroll view's content), anchor=X,Y, scale=S, colour=#RRGGBB
// and colouralpha=0-255 (a container's plain background). Any other key is written as the option of
// that name: true/false as booleans, numbers as numbers, anything else as text.
class UiLayout {
public:
    // False, with error() naming the line, when the outline cannot be read.
    bool parse(const std::string& source);

    const std::string& json() const { return json_; }
    // The picture files the widgets name, relative to the UI file's folder, each once.
    const std::vector<std::string>& pictures() const { return pictures_; }
    // Every widget's name, in tree order.
    const std::vector<std::string>& names() const { return names_; }
    const std::string& error() const { return error_; }

private:
    bool fail(int line, const std::string& why);

    std::string json_;
    std::vector<std::string> pictures_;
    std::vector<std::string> names_;
    std::string error_;
};

}  // namespace Brivel::content
