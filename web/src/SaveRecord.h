#pragma once
// The save as the page keeps it in the browser (one IndexedDB record): the same JSON as
// `centurion prefs export` writes, with the digest of its entries beside it, so that a
// record that was altered or cut short is known as damaged instead of read in part.
//
//   {"centurion": "save", "version": 1, "digest": "<16 hex digits>", "export": {...}}

#include <optional>
#include <string>
#include <vector>

#include "runtime/store/StoreBackend.h"

namespace centurion::web {

// The record of a whole state (entries in key order, none of type None).
std::string EncodeSaveRecord(const std::vector<rt::Entry>& entries);

// The entries of a record, in key order; nothing with one line in *error when the
// record is not one, or its entries fail the checks of `prefs import`, or they are not
// the entries its digest was made of.
std::optional<std::vector<rt::Entry>> DecodeSaveRecord(const std::string& text, std::string* error);

}  // namespace centurion::web
