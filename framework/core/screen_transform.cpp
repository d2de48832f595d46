/*
 * Holds the program's one shared transform, initially unshifted, unrotated and at scale 1.
 */
#include "framework/core/screen_transform.h"

namespace ZQ::HGENS {

SScreenTransform g_ScreenTransform;

}  // namespace ZQ::HGENS
