/*
 * Dumps without indentation; the replace handler avoids an exception on malformed UTF-8.
 */
#include "apps/common/Json.h"

namespace centurion {

std::string JsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace centurion
