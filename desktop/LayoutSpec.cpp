/*
 * Turns the JSON of a layout into a LayoutSpec, and a LayoutSpec into rectangles and sizes in
 * window pixels. The small readers share one convention: a missing key leaves the default and
 * counts as success, a wrong value returns false with a reason. Parse runs them in an order that
 * matters, because the anchor has to be settled before a rect can be judged. Afterwards Resolve
 * and ResolveRect place the rects at the scale that ScaleFor gives, while ThumbPx and TextScaleFor
 * also weigh the screen's density.
 */
#include "desktop/LayoutSpec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "desktop/LayoutNames.h"

namespace centurion::desktop {
namespace {

// Where an anchor sits on its parent, as fractions of the parent's width and height,
// in the order of Anchor (stretch has none).
struct AnchorPoint {
  float fx, fy;
};
// Indexed by the enum's number, so a change to the order of Anchor must be made here too:
// BottomLeft is 6 and finds {0, 1}, the parent's lower left corner.
constexpr std::array<AnchorPoint, 9> kAnchorPoints{{{0.f, 0.f},
                                                    {.5f, 0.f},
                                                    {1.f, 0.f},
                                                    {0.f, .5f},
                                                    {.5f, .5f},
                                                    {1.f, .5f},
                                                    {0.f, 1.f},
                                                    {.5f, 1.f},
                                                    {1.f, 1.f}}};
AnchorPoint PointOf(Anchor anchor) {
  // Stretch is the tenth enumerator and has no row, so it must be answered before the table is
  // indexed.
  return anchor == Anchor::Stretch ? AnchorPoint{0.f, 0.f} : kAnchorPoints[static_cast<std::size_t>(anchor)];
}

}  // namespace

namespace {

// Every key a layout may have (a key of another name is a mistake in the data).
constexpr const char* kKeys[] = {"anchor",     "rect",           "font",        "align",     "hidden",
                                 "fill",       "overlay",        "modal",       "back",      "focus",
                                 "pause",      "settingsOpener", "title",       "tone",      "caption",
                                 "text",       "style",          "reason",      "stars",     "shownWhen",
                                 "hiddenWhen", "selectedWhen",   "badges",      "gui",       "thumb",
                                 "_",          "_about",         "backSettles", "inventory", "keyHint",
                                 "logo",       "loading",        "picture",     "price",     "ownedKey",
                                 "count",      "plate",          "maxAlpha",    "grow",      "after",
                                 "unit",       "needs",          "wrap",        "hud"};

// A bound as a designer writes it: 10000, 0.001.
std::string FormatBound(double bound) {
  std::string text = std::to_string(bound);
  // std::to_string writes six decimals: 10000 gives "10000.000000", cut here to "10000." and below
  // to "10000". The search stops at the point, so the zeros of the whole number stay.
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

bool OneOf(const std::string& word, const auto& names) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return word == n; });
}

// Reads an optional string key; false (with the reason) when it is not a string.
bool ReadString(const nlohmann::json& value, const char* key, std::string& out, std::string* error) {
  const auto it = value.find(key);
  // A missing key is success and leaves out as it was; a key written as null is present and
  // refused, since null is no string.
  if (it == value.end()) return true;
  if (!it->is_string()) {
    if (error) *error = std::string("\"") + key + "\" is text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadBool(const nlohmann::json& value, const char* key, bool& out, std::string* error) {
  const auto it = value.find(key);
  if (it == value.end()) return true;
  if (!it->is_boolean()) {
    if (error) *error = std::string("\"") + key + "\" is true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Beyond these a layout is no layout but a typo (1e11 pixels, a font taller than the
// screen), and drawing it would only do harm; the reference screen is 1280x720.
constexpr double kMaxReferencePixels = 10000;
constexpr double kMaxFont = 500;
// The upper bound of "backSettles".
constexpr double kMaxSettleSeconds = 60;

// A finite number from `least` to `most`, as a float; false with the reason.
bool ReadBounded(const nlohmann::json& value, double least, double most, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // The finite test is needed beside the bounds: NaN compares false with both and would pass them.
  // On failure out keeps its value.
  if (!std::isfinite(number) || number < least || number > most) return false;
  out = static_cast<float>(number);
  return true;
}

// An optional number key within bounds; false (with the reason) when it is not.
bool ReadNumber(const nlohmann::json& value, const char* key, double least, double most, const char* what,
                float& out, std::string* error) {
  const auto it = value.find(key);
  if (it == value.end() || ReadBounded(*it, least, most, out)) return true;
  // The caller's words complete the sentence: a "font" of 900 gives "font" is a text height in
  // reference pixels from 0.001 to 500.
  if (error) {
    *error = std::string("\"") + key + "\" is " + what + " from " + FormatBound(least) + " to " +
             FormatBound(most);
  }
  return false;
}

// Four finite numbers of reference pixels within the bounds; a size is not negative.
bool ReadRect(const nlohmann::json& value, bool insets, float (&rect)[4], std::string* error) {
  const bool four = value.is_array() && value.size() == 4;
  // A value that is not an array of four skips the loop and gets the general reason after it.
  for (int i = 0; four && i < 4; ++i) {
    // The last two numbers are a width and height unless the rect holds insets, so -200 in third
    // place is refused for an anchored rect but allowed as a right inset, which reaches past the
    // parent's edge.
    const double least = !insets && i >= 2 ? 0.0 : -kMaxReferencePixels;
    if (!ReadBounded(value[static_cast<std::size_t>(i)], least, kMaxReferencePixels, rect[i])) {
      if (error) {
        *error = std::string("\"rect\" holds ") + (insets || i < 2 ? "an offset" : "a size") +
                 " of reference pixels beyond what a screen holds (" +
                 value[static_cast<std::size_t>(i)].dump() + "); offsets are within " +
                 FormatBound(kMaxReferencePixels) + ", sizes from 0 to it";
      }
      return false;
    }
  }
  if (!four && error) *error = "\"rect\" is four numbers";
  return four;
}

std::optional<StarSource> ReadStars(const nlohmann::json& value, std::string* why) {
  StarSource stars;
  // The contains tests come before the [] they guard: on a constant JSON object, [] with a missing
  // key is undefined behaviour. The reason is written without a null check, so why must point to a
  // string.
  if (!value.is_object() || !value.contains("field") || !value["field"].is_string() ||
      !value.contains("thresholds") || !value["thresholds"].is_array()) {
    *why = "\"stars\" is {\"field\": \"Class.field\", \"thresholds\": [numbers]}";
    return std::nullopt;
  }
  stars.field = value["field"].get<std::string>();
  // An empty array passes and leaves no thresholds.
  for (const auto& t : value["thresholds"]) {
    if (!t.is_number()) {
      *why = "\"stars\" thresholds are numbers";
      return std::nullopt;
    }
    float threshold = 0.f;
    if (!ReadBounded(t, -1e9, 1e9, threshold)) {
      *why = "\"stars\" thresholds are finite numbers";
      return std::nullopt;
    }
    stars.thresholds.push_back(threshold);
  }
  return stars;
}

// Reads an optional key that names one of a table's words; false with the reason.
template <typename E, std::size_t N>
bool ReadName(const nlohmann::json& value, const char* key, const std::array<Named<E>, N>& names, E& out,
              std::string* error) {
  const auto it = value.find(key);
  if (it == value.end()) return true;
  // A value that is no string and a word the table lacks both end as nullopt, so they get the same
  // reason with the list of names.
  const std::optional<E> named = it->is_string() ? FromName(names, it->get<std::string>()) : std::nullopt;
  if (!named) {
    if (error) *error = std::string("\"") + key + "\" is " + NameList(names);
    return false;
  }
  out = *named;
  return true;
}

std::optional<LoadingSource> ReadLoading(const nlohmann::json& value, std::string* why) {
  // A value that is no object takes end() here and is refused by the first test below, before
  // extra can be read.
  const auto extra = value.is_object() ? value.find("extra") : value.end();
  if (!value.is_object() || !value.contains("field") || !value["field"].is_string() ||
      (extra != value.end() && !extra->is_number())) {
    *why = "\"loading\" is {\"field\": \"Class.field\", \"extra\": seconds}";
    return std::nullopt;
  }
  return LoadingSource{value["field"].get<std::string>(), extra != value.end() ? extra->get<float>() : 0.f};
}

// The keys that are a flag or words as they stand; false with the reason in *error.
bool ReadFlagsAndWords(const nlohmann::json& value, LayoutSpec& spec, bool& fill, std::string* error) {
  // The chain stops at the first key that fails, so the error holds that key's reason. "fill" goes
  // to the caller's variable because the spec has no such field: Parse turns it into an anchor.
  return ReadBool(value, "fill", fill, error) && ReadBool(value, "overlay", spec.overlay, error) &&
         ReadBool(value, "modal", spec.modal, error) && ReadBool(value, "back", spec.back, error) &&
         ReadBool(value, "focus", spec.focus, error) && ReadBool(value, "pause", spec.pause, error) &&
         ReadBool(value, "inventory", spec.inventory, error) &&
         ReadString(value, "keyHint", spec.keyHint, error) && ReadBool(value, "thumb", spec.thumb, error) &&
         ReadBool(value, "logo", spec.logo, error) && ReadBool(value, "grow", spec.grow, error) &&
         ReadBool(value, "wrap", spec.wrap, error) && ReadBool(value, "hud", spec.hud, error) &&
         ReadBool(value, "settingsOpener", spec.settingsOpener, error) &&
         ReadBool(value, "hidden", spec.hidden, error) && ReadBool(value, "gui", spec.gui, error) &&
         ReadString(value, "title", spec.title, error) && ReadString(value, "caption", spec.caption, error) &&
         ReadString(value, "text", spec.text, error) && ReadString(value, "reason", spec.reason, error) &&
         ReadString(value, "shownWhen", spec.shownWhen, error) &&
         ReadString(value, "hiddenWhen", spec.hiddenWhen, error) &&
         ReadString(value, "selectedWhen", spec.selectedWhen, error) &&
         ReadString(value, "picture", spec.picture, error) && ReadString(value, "price", spec.price, error) &&
         ReadString(value, "ownedKey", spec.ownedKey, error) &&
         ReadString(value, "count", spec.count, error) && ReadString(value, "after", spec.after, error) &&
         ReadString(value, "unit", spec.unit, error) && ReadString(value, "needs", spec.needs, error);
}

}  // namespace

std::optional<LayoutSpec> LayoutSpec::Parse(const nlohmann::json& value, std::string* error) {
  // Callers may pass a null error when they do not want the reason.
  auto fail = [&](const std::string& why) -> std::optional<LayoutSpec> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!value.is_object()) return fail("a layout is an object");
  // Checked before any value is read, so a misspelt "achor" is refused and does not quietly leave
  // the default. "_" and "_about" are on the list but are not read below, which leaves them free
  // for notes.
  for (const auto& [key, unused] : value.items())
    if (!OneOf(key, kKeys)) return fail("unknown key \"" + key + "\"");
  LayoutSpec spec;
  bool fill = false;
  if (!ReadFlagsAndWords(value, spec, fill, error)) return std::nullopt;
  if (!ReadName(value, "style", kStyleNames, spec.style, error) ||
      !ReadName(value, "anchor", kAnchorNames, spec.anchor, error) ||
      !ReadName(value, "align", kAlignNames, spec.align, error) ||
      !ReadName(value, "tone", kToneNames, spec.tone, error))
    return std::nullopt;
  // Refused even when the anchor is "stretch"; "fill": false beside an anchor passes.
  if (fill && value.contains("anchor")) return fail("\"fill\" and \"anchor\" do not go together");
  // An overlay with neither rect nor anchor covers its parent. With a rect alone it keeps the
  // default top left anchor.
  if (fill || (spec.overlay && !value.contains("rect") && !value.contains("anchor")))
    spec.anchor = Anchor::Stretch;
  // Needs the final anchor, which decides whether the numbers are insets or offset and size.
  // Without a rect, stretch keeps its zero insets, an anchor written out is refused, and the rest
  // is marked as not placed: {"font": 28} changes the font and leaves the position to the
  // automatic layout.
  if (auto it = value.find("rect"); it != value.end()) {
    if (!ReadRect(*it, spec.anchor == Anchor::Stretch, spec.rect, error)) return std::nullopt;
  } else if (spec.anchor != Anchor::Stretch) {
    if (value.contains("anchor")) return fail("a layout with an anchor needs a \"rect\"");
    spec.placed = false;
  }
  // The lower bound keeps a font above zero, while zero seconds is allowed for "backSettles".
  if (!ReadNumber(value, "font", 1e-3, kMaxFont, "a text height in reference pixels", spec.font, error) ||
      !ReadNumber(value, "backSettles", 0.0, kMaxSettleSeconds, "seconds", spec.backSettles, error))
    return std::nullopt;
  if (auto it = value.find("badges"); it != value.end()) {
    if (!it->is_object()) return fail("\"badges\" maps child names to \"star\" or \"lock\"");
    for (const auto& [child, kind] : it->items()) {
      const std::optional<Badge> badge =
          kind.is_string() ? FromName(kBadgeNames, kind.get<std::string>()) : std::nullopt;
      if (!badge) return fail("the badge \"" + child + "\" is " + NameList(kBadgeNames));
      spec.badges.emplace_back(child, *badge);
    }
  }
  if (auto it = value.find("stars"); it != value.end()) {
    // A local string, because ReadStars writes its reason unconditionally while error may be null;
    // fail passes it on.
    std::string why;
    spec.stars = ReadStars(*it, &why);
    if (!spec.stars) return fail(why);
  }
  if (!ReadNumber(value, "maxAlpha", 0.0, 1.0, "an opacity from 0 to 1", spec.maxAlpha, error))
    return std::nullopt;
  if (auto it = value.find("plate"); it != value.end()) {
    float plate[4] = {0.f, 0.f, 0.f, 0.f};
    // Judged by the widget's own anchor, since ResolveRect later places the plate with it.
    // ReadRect fills a plain array, hence the copy into the optional.
    if (!ReadRect(*it, spec.anchor == Anchor::Stretch, plate, error)) return std::nullopt;
    spec.plate = std::array<float, 4>{plate[0], plate[1], plate[2], plate[3]};
  }
  if (auto it = value.find("loading"); it != value.end()) {
    std::string why;
    spec.loading = ReadLoading(*it, &why);
    if (!spec.loading) return fail(why);
  }
  return spec;
}

Badge LayoutSpec::BadgeOf(const std::string& childName) const {
  for (const auto& [name, badge] : badges)
    if (name == childName) return badge;
  // Children the layout does not list end here, so callers need not check first.
  return Badge::None;
}

Rect LayoutSpec::Resolve(const Rect& parent, float scale) const {
  return ResolveRect({rect[0], rect[1], rect[2], rect[3]}, parent, scale);
}

Rect LayoutSpec::ResolveRect(const std::array<float, 4>& r, const Rect& parent, float scale) const {
  // Only the insets are scaled, as parent is in window pixels already. In a parent of 1280x720 at
  // scale 1, [10, 20, 30, 40] gives a rect at 10, 20 of 1240x660. Insets that together exceed the
  // parent give a size of 0, not a negative one.
  if (anchor == Anchor::Stretch) {
    const float left = r[0] * scale, top = r[1] * scale, right = r[2] * scale, bottom = r[3] * scale;
    return {parent.x + left, parent.y + top, std::max(0.f, parent.w - left - right),
            std::max(0.f, parent.h - top - bottom)};
  }
  const AnchorPoint a = PointOf(anchor);
  // The anchor point on the parent, from which the scaled offset is counted. For "topRight" with
  // [-210, 10, 200, 40] in a 1920x1080 window at scale 1.5, px is 1920, so x is 1605, y 15 and the
  // size 300x60: the right edge stays 15 pixels inside the window.
  const float px = parent.x + parent.w * a.fx;
  const float py = parent.y + parent.h * a.fy;
  return {px + r[0] * scale, py + r[1] * scale, r[2] * scale, r[3] * scale};
}

// True for left, center and right. The exact comparison holds because the fractions are constants
// of the table, not computed values.
bool LayoutSpec::Centred() const { return anchor != Anchor::Stretch && PointOf(anchor).fy == 0.5f; }

bool LayoutSpec::RightAnchored() const { return anchor != Anchor::Stretch && PointOf(anchor).fx == 1.f; }

float LayoutSpec::ScaleFor(float width, float height) {
  // The smaller ratio wins, so a 1920x720 window gets 1 and not 1.5. The floor of 0.05 keeps the
  // scale positive for a window of no size, which TextScaleFor relies on for its range.
  return std::max(0.05f, std::min(width / kReferenceWidth, height / kReferenceHeight));
}

float LayoutSpec::ThumbPx(float scale, float dpi) {
  // An unknown density counts as 0, which leaves the 48 pixels to decide. At 320 dpi nine
  // millimetres are about 113 pixels: more than the 96 of scale 2, less than the 144 of scale 3.
  const float nineMillimetres = dpi > 0.f && std::isfinite(dpi) ? 9.f / 25.4f * dpi : 0.f;
  return std::max(48.f * scale, nineMillimetres);
}

float LayoutSpec::TextScaleFor(float width, float height, float dpi) {
  const float scale = ScaleFor(width, height);
  // Written as a negated comparison so that NaN lands here as well as zero and negative densities.
  if (!(dpi > 0.f) || !std::isfinite(dpi)) return scale;
  const float wanted = dpi / kDensityIndependentDpi;
  // At scale 1.5 the range is 1.5 to 1.875: 320 dpi wants 2 and gets 1.875, 280 dpi gets its 1.75,
  // and 96 dpi wants 0.6 but stays at 1.5. std::clamp needs its lower end not above the upper,
  // which a positive scale ensures.
  return std::clamp(wanted, scale, scale * kMaxTextGrowth);
}

}  // namespace centurion::desktop
