// The enumerations of the screen framework: a screen's life-cycle state, how its
// transitions play, what happens to its copy after hiding, and the widget animator's
// motions and play modes.
#pragma once

namespace reef {

enum class GUIStatus { Invalid = 0, Ready = 1, Showing = 2, Showed = 3, Hiding = 4, Hidden = 5 };

enum class GUIAnimationType { None = 0, AnimationClip = 1, Scripting = 2 };

enum class GUIAnimShowHide { Direct = 0, MoveHorizontal = 1, MoveVertical = 2, RotateX = 3, RotateY = 4, RotateZ = 5, Zoom = 6 };

enum class GUIHideAction { Disable = 0, Destroy = 1 };

enum class EScreenType { Portrait = 0, Landscape = 1 };

enum class GUIAnimType {
    None = 0,
    MoveHorizontal = 1,
    MoveVertical = 2,
    MoveToWorldPos = 3,
    MoveToLocalPos = 4,
    RotateX = 5,
    RotateY = 6,
    RotateZ = 7,
    Zoom = 8,
    Blink = 9,
    Gradient = 10,
    ScrollInt = 11,
    ScrollFloat = 12,
};

enum class GUIAnimPlayType { Once = 0, Several = 1, Loop = 2 };

}  // namespace reef
