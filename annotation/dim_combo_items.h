// The items the parameter pages' combo boxes list, by string number in
// order. Every list offers each code its table knows and nothing else, so
// that every item stores what it shows.
#pragma once

namespace dim_items {

inline constexpr int kFormat[] = {12108, 12106, 12105, 12147, 12145};
inline constexpr int kPrecision1[] = {12115, 12117, 12396, 12395, 12394, 12393, 12392, 12354, 12352};
inline constexpr int kPrecision2[] = {12117, 12402, 12401, 12400, 12399, 12398, 12397};
inline constexpr int kAngularFormat[] = {12143, 12141, 12138, 12350};
inline constexpr int kStyle4[] = {12271, 12269, 12267, 12265};
inline constexpr int kTextChoice1[] = {12348, 12346, 12345, 12343};
inline constexpr int kTextChoice2[] = {12342, 12340};
inline constexpr int kTextChoice3[] = {12285, 12287};
inline constexpr int kTerminator[] = {12308, 12306, 12304, 12302, 12300, 12291, 12289, 12299, 12297};
inline constexpr int kTerminatorChoice1[] = {12295, 12293};
inline constexpr int kTerminatorChoice2[] = {12283, 12281, 12279};
inline constexpr int kTerminatorChoice3[] = {12247, 12246, 12273};
inline constexpr int kLineChoice2[] = {12263, 12205, 12190};
inline constexpr int kLineChoice3[] = {12188, 12183};

}  // namespace dim_items
