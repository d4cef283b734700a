// The scene data loader on arbitrary bytes read as JSON, with the full game's classes:
// a scene or template is either accepted or rejected with one line naming the file.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/common/GameRegistry.h"
#include "runtime/SceneData.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

void ExpectOneLineNamingTheFile(bool accepted, const std::string& error) {
  if (accepted) return;
  FUZZ_CHECK(!error.empty(), "rejected without a reason");
  FUZZ_CHECK(error.find('\n') == std::string::npos, "a two-line error: %s", error.c_str());
  FUZZ_CHECK(error.find("fuzz.json") != std::string::npos, "the error does not name the file: %s",
             error.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto document = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return 0;
  const auto& registry = centurion::FullGameRegistry();
  std::string error;
  const auto scene = centurion::rt::ParseScene(document, registry, "fuzz.json", &error);
  ExpectOneLineNamingTheFile(scene != nullptr, error);
  error.clear();
  const auto object = centurion::rt::ParseTemplate(document, registry, "fuzz.json", &error);
  ExpectOneLineNamingTheFile(object != nullptr, error);
  return 0;
}
