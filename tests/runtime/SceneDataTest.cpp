// Scene data: references, bindings and the one-line errors for bad files.

#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

// Loads scenes from JSON text and checks what the wiring produces and how bad data is turned away.
// Load returns the error text, which is empty on success, so each test starts from that string.
// The first test follows one good scene from its fields and bindings to the calls they cause. The
// table after it holds one fault per scene and expects a single line naming the file and the
// entry, with no scene left active. The last test covers nesting depth.
TEST_F(WorldTest, FieldsAndBindingsAreWiredByPath) {
  // The widgets under Canvas bind to Logic, which stands later in the file, so paths must resolve
  // whatever the order of the objects. A binding may name its object before a colon, leave it out
  // as Probe.Ping does, or be an entry with target, call and arg.
  ASSERT_EQ(Load("S", R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "Text", "label": {"text": "hello"}},
      {"name": "Bar", "slider": {"min": 0, "max": 10, "value": 2,
                                 "onValueChanged": ["Logic:Wiring.OnSlider"]}},
      {"name": "Go", "button": {"onClick": ["Probe.Ping", {"target": "Logic", "call": "Wiring.OnSlider", "arg": 7.5}]}}]},
    {"name": "Thing", "components": [{"class": "Probe", "fields": {"tagName": "thing"}}]},
    {"name": "Logic", "components": [{"class": "Wiring", "fields": {
        "target": "Thing", "targets": ["Thing", "Canvas/Text"], "label": "Canvas/Text", "slider": "Canvas/Bar",
        "amount": 2, "count": -4, "offset": [1, 2, 3], "clip": "boom", "probe": "Thing"}}]}]})"),
            "");
  Wiring* w = Get<Wiring>("Logic");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->target, world_->FindObject("Thing"));
  ASSERT_EQ(w->targets.size(), 2u);
  EXPECT_EQ(w->targets[1], world_->FindObject("Canvas/Text"));
  ASSERT_NE(w->label, nullptr);
  EXPECT_EQ(w->label->text(), "hello");
  EXPECT_EQ(w->amount, 2.f);
  EXPECT_EQ(w->count, -4);
  EXPECT_EQ(w->offset, (Vec3{1, 2, 3}));
  EXPECT_EQ(w->clip.name, "boom");
  // The data gives only the path of an object; the field's type decides that the Probe on it is
  // what gets stored.
  EXPECT_EQ(w->probe, Get<Probe>("Thing"));

  w->slider->SetValue(20.f);  // clamped to 10, notifies once
  EXPECT_EQ(w->lastValue, 10.f);
  // The slider's range is 0 to 10, so a notification could not produce -1; finding it again proves
  // that none came.
  w->lastValue = -1.f;
  w->slider->SetValue(10.f);  // no change, no notification
  EXPECT_EQ(w->lastValue, -1.f);

  auto* go = static_cast<Object*>(world_->FindObject("Canvas/Go"));
  go->buttonImpl()->Click();
  // One click runs both bindings. Ping reaches the Probe on Thing, and OnSlider gets the fixed 7.5
  // of its binding, not the slider's own 10.
  EXPECT_EQ(Events().back(), "Ping thing");
  EXPECT_EQ(w->lastValue, 7.5f);
}

// One faulty scene: what labels the case when no error comes back, and mustMention is text the
// error has to contain.
struct BadScene {
  const char* what;
  const char* json;
  const char* mustMention;
};

class BadSceneTest : public WorldTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, IsRejectedWithOneLineNamingTheFileAndEntry) {
  const BadScene& c = GetParam();
  const std::string error = Load("S", c.json);
  ASSERT_FALSE(error.empty()) << c.what;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // With a start position of 0, rfind can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
  EXPECT_EQ(world_->ActiveSceneName(), "");  // nothing was loaded
  // A caller that asks only whether it worked gets the same refusal.
  EXPECT_EQ(ParseScene(nlohmann::json::parse(c.json), ProbeRegistry(), "test.json", nullptr), nullptr);
}

// Each scene keeps the rest valid so that one fault shows. For an unknown operation, P does carry
// a Probe and only Pong is wrong; for a binding without target, Ping exists but no object has a
// Probe. In the raw strings \n reaches the JSON parser as an escape and becomes a real newline in
// the name, which the error must spell as the characters \x0a.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadScene{"no objects", R"({"things": []})", "objects"},
        BadScene{"twins", R"({"objects": [{"name": "A"}, {"name": "A"}]})", "A"},
        BadScene{"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
                 "Nope"},
        BadScene{
            "unknown field",
            R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"tagNme": "x"}}]}]})",
            "tagNme"},
        BadScene{
            "wrong type",
            R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"ticks": "x"}}]}]})",
            "A: Probe.ticks"},
        BadScene{
            "missing object",
            R"({"objects": [{"name": "A", "components": [{"class": "Wiring", "fields": {"target": "B"}}]}]})",
            "'B'"},
        BadScene{
            "missing widget",
            R"({"objects": [{"name": "A", "components": [{"class": "Wiring", "fields": {"label": "A"}}]}]})",
            "label"},
        BadScene{"unknown operation",
                 R"({"objects": [{"name": "A", "button": {"onClick": ["Probe.Pong"]}},
                                 {"name": "P", "components": [{"class": "Probe"}]}]})",
                 "Pong"},
        BadScene{"binding without target",
                 R"({"objects": [{"name": "A", "button": {"onClick": ["Probe.Ping"]}}]})", "Probe"},
        BadScene{"unknown key", R"({"objects": [{"name": "A", "colour": 3}]})", "colour"},
        // Names and keys quoted from the file keep the message on one line.
        BadScene{
            "field name with a newline",
            R"({"objects": [{"name": "A", "components": [{"class": "Probe", "fields": {"star\nx": 1}}]}]})",
            "'star\\x0ax'"},
        BadScene{"object name with a newline", R"({"objects": [{"name": "A\nB", "colour": 3}]})", "A\\x0aB"},
        BadScene{"top-level key with a tab", R"({"objects": [], "x\ty": 1})", "'x\\x09y'"}));

TEST_F(WorldTest, DeeplyNestedObjectsAreRejectedNotRecursedInto) {
  // Opens 200 objects, each in the children of the one before, then closes them all. The text is
  // valid JSON, so the refusal has to come from the depth and not from the syntax.
  std::string json = R"({"objects": [)";
  for (int i = 0; i < 200; ++i) json += R"({"name": "a", "children": [)";
  for (int i = 0; i < 200; ++i) json += "]}";
  json += "]}";
  const std::string error = Load("S", json);
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

}  // namespace
}  // namespace centurion::rt::test
