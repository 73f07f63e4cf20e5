#pragma once

namespace brast::gui {

// The code classes of the screens that the art places by name (the progress bars), and the reset of
// the screens' class-level state.
void registerClasses();

}  // namespace brast::gui
