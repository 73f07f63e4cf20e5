/*
 * Registers I18n's reset function with StaticStates under the key "i18n::I18n".
 */
#include "i18n/RegisterClasses.hpp"

#include "i18n/I18n.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace i18n {

void registerClasses() {
    platform::StaticStates::add("i18n::I18n", &I18n::resetForTests);
}

}  // namespace i18n
