#pragma once

#include <string>

namespace engine2d::extension {

// Where a child sits across the axis of a linear layout.
enum UILinearGravity {
    kUILinearGravityRight = 3,             // vertical layout
    kUILinearGravityBottom = 4,            // horizontal layout
    kUILinearGravityCenterVertical = 5,    // horizontal layout
    kUILinearGravityCenterHorizontal = 6,  // vertical layout
};

// Where a child sits in a relative layout: in the container, or against its relative widget.
enum UIRelativeAlign {
    kUIRelativeAlignTopRight = 3,
    kUIRelativeAlignBottomLeft = 4,
    kUIRelativeAlignCenter = 5,
    kUIRelativeAlignTopCenter = 6,
    kUIRelativeAlignLeftCenter = 7,
    kUIRelativeAlignLeftOf = 8,   // tops aligned
    kUIRelativeAlignRightOf = 9,  // tops aligned
    kUIRelativeAlignAbove = 10,   // left edges aligned
    kUIRelativeAlignBelow = 11,   // left edges aligned
};

// Refines kUIRelativeAlignLeftOf/RightOf (bottoms aligned) and Above/Below (right edges aligned).
enum UIRelativeSecondaryAlign {
    kUIRelativeSecondaryAlignRight = 3,
    kUIRelativeSecondaryAlignBottom = 4,
};

// Margins in points, pushing a child away from its neighbours in a layout.
struct UIMargin {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The layout parameters that a container's layout pass reads from each child. All zero or
// empty until set.
class UILayoutUnit {
public:
    UILayoutUnit() = default;
    virtual ~UILayoutUnit();

    UIMargin& getMargin() { return m_margin; }
    int getLinearGravity() const { return m_linearGravity; }              // UILinearGravity
    void setLinearGravity(int gravity) { m_linearGravity = gravity; }
    int getRelativeAlign() const { return m_relativeAlign; }              // UIRelativeAlign
    void setRelativeAlign(int align) { m_relativeAlign = align; }
    int getRelativeSecondaryAlign() const { return m_relativeSecondaryAlign; }  // UIRelativeSecondaryAlign
    void setRelativeSecondaryAlign(int align) { m_relativeSecondaryAlign = align; }
    // The relative name of the sibling this unit is placed against; empty: none.
    const char* getRelativeWidgetName() const { return m_relativeWidgetName.c_str(); }
    void setRelativeWidgetName(const char* name) { m_relativeWidgetName = name ? name : ""; }
    // This unit's own name for relative placement.
    const char* getRelativeName() const { return m_relativeName.c_str(); }
    void setRelativeName(const char* name) { m_relativeName = name ? name : ""; }

private:
    UIMargin m_margin;
    int m_linearGravity = 0;
    int m_relativeAlign = 0;
    int m_relativeSecondaryAlign = 0;
    std::string m_relativeWidgetName;
    std::string m_relativeName;
};

}  // namespace engine2d::extension
