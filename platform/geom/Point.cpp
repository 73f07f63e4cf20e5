/*
 * Formats a point as text: 1.5 and 2 give "(x=1.5, y=2)".
 */
#include "platform/geom/Point.hpp"

#include <sstream>

namespace platform {

std::string Point::toString() const {
    std::ostringstream s;
    s << "(x=" << x << ", y=" << y << ")";
    return s.str();
}

}  // namespace platform
