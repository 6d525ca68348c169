#pragma once

namespace engine2d {

// A node that shows one text.
class CCLabelProtocol {
public:
    // Zero-terminated, UTF-8 or bytes as the label reads them.
    virtual void setString(const char* text) = 0;
    virtual const char* getString() = 0;

protected:
    ~CCLabelProtocol() = default;
};

}  // namespace engine2d
