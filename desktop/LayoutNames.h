/*
 * Maps between the words of a layout and their enum values, in both directions, from one set of
 * constant tables. FromName turns a word into a value, NameOf goes back, and NameList writes a
 * table out for a message. The three templates take any enum and table size, so a new table needs
 * no new lookup code. Nothing is cached or changed, so calls need no particular order.
 */
#pragma once
// The names of the layout's words ("anchor", "align", "tone", "style", the badges) as
// scene files spell them, one table each: a layout is parsed into the enums once
// (LayoutSpec::Parse), and a refusal lists the names the table knows.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/LayoutSpec.h"

namespace centurion::desktop {

template <typename E>
struct Named {
  const char* name;
  E value;
};

// function-length: data table
inline constexpr std::array<Named<Anchor>, 10> kAnchorNames{{{"topLeft", Anchor::TopLeft},
                                                             {"top", Anchor::Top},
                                                             {"topRight", Anchor::TopRight},
                                                             {"left", Anchor::Left},
                                                             {"center", Anchor::Center},
                                                             {"right", Anchor::Right},
                                                             {"bottomLeft", Anchor::BottomLeft},
                                                             {"bottom", Anchor::Bottom},
                                                             {"bottomRight", Anchor::BottomRight},
                                                             {"stretch", Anchor::Stretch}}};
inline constexpr std::array<Named<TextAlign>, 3> kAlignNames{
    {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}};
inline constexpr std::array<Named<Tone>, 3> kToneNames{
    {{"accent", Tone::Accent}, {"danger", Tone::Danger}, {"good", Tone::Good}}};
inline constexpr std::array<Named<Badge>, 3> kBadgeNames{
    {{"star", Badge::Star}, {"lock", Badge::Lock}, {"line", Badge::Line}}};
// Style::None has no row, nor have Badge::None and TextAlign::Default in theirs: a layout holds
// these by leaving the key out, and no word in a scene file names them.
inline constexpr std::array<Named<Style>, 12> kStyleNames{{{"primary", Style::Primary},
                                                           {"secondary", Style::Secondary},
                                                           {"danger", Style::Danger},
                                                           {"tab", Style::Tab},
                                                           {"card", Style::Card},
                                                           {"tile", Style::Tile},
                                                           {"ghost", Style::Ghost},
                                                           {"bar", Style::Bar},
                                                           {"coin", Style::Coin},
                                                           {"lock", Style::Lock},
                                                           {"plate", Style::Plate},
                                                           {"heading", Style::Heading}}};

template <typename E, std::size_t N>
std::optional<E> FromName(const std::array<Named<E>, N>& table, std::string_view name) {
  // The comparison is exact, case included: "topLeft" is found, "topleft" is not. The first match
  // wins, so a word must stand once in a table.
  for (const Named<E>& n : table)
    if (name == n.name) return n.value;
  return std::nullopt;
}

template <typename E, std::size_t N>
const char* NameOf(const std::array<Named<E>, N>& table, E value) {
  for (const Named<E>& n : table)
    if (n.value == value) return n.name;
  // A value without a row, such as Badge::None, gives an empty string and not a null pointer.
  return "";
}

// "a, b or c": the names a refusal offers.
template <typename E, std::size_t N>
std::string NameList(const std::array<Named<E>, N>& table) {
  std::string out;
  // The separator goes before a name, so the three tones read "accent, danger or good". Testing i
  // == 0 first keeps a table of one word free of a leading " or ".
  for (std::size_t i = 0; i < N; ++i)
    out += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(table[i].name);
  return out;
}

}  // namespace centurion::desktop
