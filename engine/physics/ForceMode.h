// ForceMode: how Rigidbody::AddForce (and AddTorque) interprets its vector.
#pragma once

namespace wk {

enum class ForceMode {
    Force,           // newtons, over the next fixed step (depends on mass)
    Acceleration,    // m/s², over the next fixed step (ignores mass)
    Impulse,         // N·s, at once (depends on mass)
    VelocityChange,  // m/s, at once (ignores mass)
};

}  // namespace wk
