#pragma once
// The rules a screen's `layout` listing must keep beyond "apart, inside, readable"
// (PlayHarness::CheckScreenLayout), each a function over one listing:
// - every item's drawn words lie inside its box (a caption never runs into its value);
// - a modal screen's card never cuts the fight's readouts beneath it: one under it lies
//   wholly inside the card or wholly outside it;
// - the HUD's bottom row (health, health pack, grenades, ammo) stands on one baseline at
//   one height, and where asked, clear of the gun in view;
// - every control a finger uses is at least 9 mm across at the screen's density;
// - the rows of one list of items (the inventory's guns) each show the item's picture,
//   their words beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desktop/LayoutSpec.h"
#include "tests/desktop/RectRules.h"

namespace centurion::playtest {

using Box = desktop::Rect;

inline bool Empty(const Box& b) { return b.w <= 0.f || b.h <= 0.f; }

inline Box BoxOf(const nlohmann::json& r) {
  if (!r.is_array() || r.size() != 4) return {};
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

inline nlohmann::json ReadListing(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

inline nlohmann::json ItemAt(const nlohmann::json& items, const std::string& path) {
  for (const auto& item : items)
    if (item.value("path", "") == path) return item;
  return nlohmann::json::object();
}

// Words across their box stay inside it; up and down, their middle does (a line's box
// is a little taller than its letters).
inline void ExpectTextInsideBoxes(const std::filesystem::path& file) {
  const nlohmann::json items = ReadListing(file);
  ASSERT_TRUE(items.is_array()) << file;
  for (const auto& item : items) {
    if (!item.contains("textRect")) continue;
    const Box box = BoxOf(item["rect"]), text = BoxOf(item["textRect"]);
    const float middle = text.y + text.h / 2;
    EXPECT_TRUE(text.x >= box.x - 1 && text.right() <= box.right() + 1 && middle >= box.y &&
                middle <= box.bottom())
        << file.filename() << ": the words of " << item.value("path", "") << " (\"" << item.value("text", "")
        << "\") run out of their box";
  }
}

// No two pieces of one widget's words run into each other (a caption into its price).
inline void ExpectWordsApart(const std::filesystem::path& file) {
  const nlohmann::json items = ReadListing(file);
  ASSERT_TRUE(items.is_array()) << file;
  for (const auto& item : items) {
    if (!item.contains("texts")) continue;
    const nlohmann::json& texts = item["texts"];
    for (std::size_t a = 0; a < texts.size(); ++a)
      for (std::size_t b = a + 1; b < texts.size(); ++b)
        EXPECT_FALSE(Overlap(BoxOf(texts[a]), BoxOf(texts[b])))
            << file.filename() << ": the words of " << item.value("path", "") << " (\""
            << item.value("text", "") << "\") run into each other";
  }
}

inline void ExpectModalCardsCutNothing(const std::filesystem::path& file) {
  const nlohmann::json items = ReadListing(file);
  ASSERT_TRUE(items.is_array()) << file;
  // A card: the panel drawn on the plane a modal backdrop opens.
  std::vector<std::pair<int, Box>> cards;
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].value("kind", "") == "backdrop" && items[i + 1].value("kind", "") == "panel")
      cards.emplace_back(items[i + 1].value("layer", 0), BoxOf(items[i + 1]["rect"]));
  for (const auto& item : items) {
    const std::string kind = item.value("kind", "");
    if (!item.value("hud", false) || kind == "panel") continue;
    for (const auto& [layer, card] : cards) {
      if (item.value("layer", 0) >= layer) continue;
      for (const char* key : {"rect", "plate"}) {
        const Box b = BoxOf(item.value(key, nlohmann::json()));
        if (Empty(b)) continue;
        EXPECT_TRUE(!Overlap(b, card) || Within(b, card))
            << file.filename() << ": the modal card cuts " << item.value("path", "") << " beneath it";
      }
    }
  }
}

// The row's readouts by what draws their panel: a plate under the caption, or the widget itself.
inline std::vector<std::pair<std::string, Box>> HudRow(const nlohmann::json& items) {
  return {{"Health", BoxOf(ItemAt(items, "Canvas/HUD/HealthText#caption")["plate"])},
          {"Health pack", BoxOf(ItemAt(items, "Canvas/HUD/HealthPackButton")["rect"])},
          {"Grenades", BoxOf(ItemAt(items, "Canvas/HUD/GrenadeCount#caption")["plate"])},
          {"Ammo", BoxOf(ItemAt(items, "Hud/Ammo")["rect"])}};
}

inline void ExpectHudRowOnOneBaseline(const std::filesystem::path& file, bool clearOfTheWeapon) {
  const nlohmann::json items = ReadListing(file);
  ASSERT_TRUE(items.is_array()) << file;
  const auto row = HudRow(items);
  for (const auto& [name, box] : row)
    ASSERT_FALSE(Empty(box)) << file.filename() << ": no " << name << " panel";
  for (const auto& [name, box] : row) {
    EXPECT_NEAR(box.bottom(), row.front().second.bottom(), 1.0)
        << file.filename() << ": " << name << " off the baseline";
    EXPECT_NEAR(box.h, row.front().second.h, 1.0) << file.filename() << ": " << name << " of another height";
  }
  for (std::size_t a = 0; a + 1 < row.size(); ++a)
    EXPECT_FALSE(Overlap(row[a].second, row[a + 1].second))
        << file.filename() << ": " << row[a].first << " runs into " << row[a + 1].first;
  if (!clearOfTheWeapon) return;
  const Box weapon = BoxOf(ItemAt(items, "Hud/ViewWeapon")["rect"]);
  ASSERT_FALSE(Empty(weapon)) << file.filename() << ": no gun in view";
  for (const auto& [name, box] : row)
    EXPECT_FALSE(Overlap(box, weapon))
        << file.filename() << ": the " << name << " panel covers the gun in view";
}

// A row that names a picture (lower than a card, which carries its picture over its
// words) writes its words past it, at the same place as the other rows of its size; one
// that left its picture out centres its words instead.
inline void ExpectListRowsShowTheirPictures(const std::filesystem::path& file) {
  const nlohmann::json items = ReadListing(file);
  ASSERT_TRUE(items.is_array()) << file;
  std::vector<nlohmann::json> rows;
  for (const auto& item : items) {
    const Box b = BoxOf(item["rect"]);
    if (item.value("kind", "") == "button" && item.contains("picture") && item.contains("textRect") &&
        !Empty(b) && b.h < b.w * 0.38f)
      rows.push_back(item);
  }
  for (const auto& row : rows) {
    const Box b = BoxOf(row["rect"]), words = BoxOf(row["textRect"]);
    // The picture is wider than the row is high.
    EXPECT_GT(words.x - b.x, b.h) << file.filename() << ": " << row.value("path", "") << " shows no picture";
    for (const auto& other : rows) {
      const Box o = BoxOf(other["rect"]);
      if (std::abs(o.w - b.w) > 0.5f || std::abs(o.h - b.h) > 0.5f) continue;
      EXPECT_NEAR(words.x - b.x, BoxOf(other["textRect"]).x - o.x, 1.0)
          << file.filename() << ": " << row.value("path", "") << " and " << other.value("path", "")
          << " begin their words at different places";
    }
  }
}

inline void ExpectThumbSizedTargets(const std::filesystem::path& file, double dpi) {
  const nlohmann::json items = ReadListing(file);
  ASSERT_TRUE(items.is_array()) << file;
  const double nineMillimetres = 9.0 / 25.4 * dpi;
  for (const auto& item : items) {
    if (!item.value("input", false)) continue;
    const Box b = BoxOf(item["rect"]);
    EXPECT_GE(std::min(b.w, b.h), nineMillimetres - 0.5)
        << file.filename() << ": " << item.value("path", "") << " is " << std::min(b.w, b.h) / dpi * 25.4
        << " mm across, less than a thumb";
  }
}

}  // namespace centurion::playtest
