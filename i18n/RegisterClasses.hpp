#pragma once
// The language layer's start-up step: the reset of the loaded language. Run through
// app/RegisterClasses.hpp.
namespace i18n {

void registerClasses();

}  // namespace i18n
