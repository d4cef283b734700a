#pragma once

namespace centurion {

enum class LogLevel { Info, Warning, Error };

}  // namespace centurion
