// MinMaxRangeAttribute: the bounds of the editor's range slider for a RangedFloat field. It only guides
// authoring; nothing at run time clamps to it.
#pragma once

class MinMaxRangeAttribute {
public:
    constexpr MinMaxRangeAttribute(float min, float max) : min_(min), max_(max) {}

    constexpr float Min() const { return min_; }
    constexpr float Max() const { return max_; }

private:
    float min_;
    float max_;
};
