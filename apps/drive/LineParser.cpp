/*
 * Cuts a line into words in one pass from left to right, with the index i never moving back.
 * Leading blanks are skipped first, and what follows decides between a skipped line and words.
 * Each word is then read as quoted or plain, and the first mistake ends the pass with an error.
 */
#include "apps/drive/LineParser.h"

namespace centurion::drive {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

ParsedLine ParseLine(std::string_view line) {
  ParsedLine result;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && IsBlank(line[i])) ++i;
  // A # starts a comment only as the first character after the blanks; later it is part of a word.
  if (i == n || line[i] == '#') {
    result.skip = true;
    return result;
  }
  while (i < n) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        const char c = line[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          if (i + 1 >= n) break;  // the quote is left open
          const char next = line[i + 1];
          if (next != '"' && next != '\\') {
            result.error = "a backslash inside quotes must be followed by \" or \\";
            return result;
          }
          word.push_back(next);
          i += 2;
          continue;
        }
        word.push_back(c);
        ++i;
      }
      if (!closed) {
        result.error = "a quoted word is not closed";
        return result;
      }
      if (i < n && !IsBlank(line[i])) {
        result.error = "a closing quote must be followed by a blank";
        return result;
      }
    } else {
      while (i < n && !IsBlank(line[i])) {
        if (line[i] == '"') {
          result.error = "a quote inside a word; quote the whole word";
          return result;
        }
        word.push_back(line[i]);
        ++i;
      }
    }
    // Pushed even when empty, which is how a pair of quotes yields an empty word.
    result.words.push_back(std::move(word));
  }
  return result;
}

}  // namespace centurion::drive
