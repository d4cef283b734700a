// The driver's line parser on arbitrary bytes: it never fails to return, a well-formed
// line has a command word, and quoting every word gives a line that parses back to the
// same words.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/drive/LineParser.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

std::string Quoted(const std::string& word) {
  std::string out = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using centurion::drive::ParseLine;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseLine(line);
  if (parsed.skip || !parsed.error.empty()) {
    FUZZ_CHECK(!(parsed.skip && !parsed.error.empty()), "a skipped line with an error");
    FUZZ_CHECK(parsed.error.find('\n') == std::string::npos, "a two-line error");
    return 0;
  }
  FUZZ_CHECK(!parsed.words.empty(), "no words in a line that is not skipped");
  std::string again;
  for (const std::string& word : parsed.words) again += (again.empty() ? "" : " ") + Quoted(word);
  const auto reparsed = ParseLine(again);
  FUZZ_CHECK(reparsed.error.empty() && !reparsed.skip, "the quoted form is rejected: %s",
             reparsed.error.c_str());
  FUZZ_CHECK(reparsed.words == parsed.words, "the quoted form parses to other words");
  return 0;
}
