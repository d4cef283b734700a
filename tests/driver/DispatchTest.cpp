// Commands of the driver on a small game of probes (DriverTestSupport.h).

#include <gtest/gtest.h>

#include "tests/driver/DriverTestSupport.h"

namespace centurion::drive::test {
namespace {

using nlohmann::json;

// Loads the probe scene before each test, so a test starts at frame 0 with Probe's default values:
// count 0, speed 1.5, flag false. A test that needs another scene loads it on top, which ends this
// one and its Probe.
class DispatchTest : public DriverTest {
 protected:
  // The base set-up comes first because it makes the runtime that LoadJson loads into.
  void SetUp() override {
    DriverTest::SetUp();
    LoadJson("Probes", kProbeScene);
  }
};

TEST_F(DispatchTest, GetAndSetPlainFields) {
  EXPECT_EQ(Ok("get Probe.count")["value"], 0);
  // Raw compares the exact text, so this also fixes how a float is written. The whole number 3 set
  // two lines below comes back as 3.0 because the field is a float.
  EXPECT_EQ(Raw("get Probe.speed"), R"({"ok":true,"value":1.5})");
  EXPECT_EQ(Ok("set Probe.count -7")["value"], -7);
  EXPECT_EQ(Raw("set Probe.speed 3"), R"({"ok":true,"value":3.0})");
  EXPECT_EQ(Ok("set Probe.title \"two words\"")["value"], "two words");
  EXPECT_EQ(Ok("set Probe.flag true")["value"], true);
  // Computed from count at the time of the read: 2 * -7 = -14.
  EXPECT_EQ(Ok("get Probe.doubled")["value"], -14);
  // total is static, so the driver's write must land in the C++ variable itself, which the next
  // line reads without the driver.
  EXPECT_EQ(Ok("set Probe.total 5")["value"], 5);
  EXPECT_EQ(Probe::total, 5);
}

TEST_F(DispatchTest, BadSetsChangeNothing) {
  // Each line breaks one rule: 1.5 is not whole, 2147483648 is one past the largest 32-bit int, x
  // and fast are not numbers, 1 is not a bool, doubled is read-only and target is an object
  // reference. The last two have no value and one value too many.
  for (const char* line : {"set Probe.count 1.5", "set Probe.count 2147483648", "set Probe.count x",
                           "set Probe.speed fast", "set Probe.flag 1", "set Probe.doubled 3",
                           "set Probe.target Canvas", "set Probe.count", "set Probe.count 1 2"}) {
    Error(line);
  }
  // The defaults are still there, so a refused set has not written part of its value before
  // failing.
  EXPECT_EQ(Ok("get Probe.count")["value"], 0);
  EXPECT_EQ(Ok("get Probe.speed")["value"], 1.5);
  EXPECT_EQ(Ok("get Probe.flag")["value"], false);
}

TEST_F(DispatchTest, NamesAreResolvedOrRefused) {
  // The whole message is fixed here, while the next check only wants the unknown field's name to
  // appear somewhere in the text.
  EXPECT_EQ(Error("get Nope.field"), "no class named Nope");
  EXPECT_NE(Error("get Probe.nope").find("nope"), std::string::npos);
  // Four malformed addresses: no field, an empty class, an empty field and an empty object path
  // before the colon.
  Error("get Probe");
  Error("get .count");
  Error("get Probe.");
  Error("get :Probe.count");
  Error("get Canvas:Probe.count");   // no Probe on that object
  Error("get Missing:Probe.count");  // no such object
  EXPECT_EQ(Ok("get Probe:Probe.count")["value"], 0);
}

// The count of 2 in the message also shows that loading "Two" ended the scene from SetUp, whose
// own Probe would have made it 3.
TEST_F(DispatchTest, SeveralInstancesNeedAPath) {
  LoadJson("Two", R"({"objects": [
      {"name": "A", "components": [{"class": "Probe", "fields": {"count": 1}}]},
      {"name": "B", "components": [{"class": "Probe", "fields": {"count": 2}}]}]})");
  EXPECT_NE(Error("get Probe.count").find("2 live Probe"), std::string::npos);
  EXPECT_EQ(Ok("get A:Probe.count")["value"], 1);
  EXPECT_EQ(Ok("get B:Probe.count")["value"], 2);
  // The answer repeats the target as it was typed, path included. B's count then goes from 2 to 3.
  EXPECT_EQ(Ok("call B:Probe.Bump")["called"], "B:Probe.Bump");
  EXPECT_EQ(Ok("get B:Probe.count")["value"], 3);
  // Static fields need no instance.
  EXPECT_EQ(Ok("get Probe.total")["value"], 0);
}

// An object that is switched off still counts as the single live instance, so its class name alone
// is enough to reach it.
TEST_F(DispatchTest, InactiveInstancesAreLive) {
  LoadJson("Off", R"({"objects": [{"name": "A", "active": false,
      "components": [{"class": "Probe", "fields": {"count": 4}}]}]})");
  EXPECT_EQ(Ok("get Probe.count")["value"], 4);
}

TEST_F(DispatchTest, WidgetReferencesReadAsTheirState) {
  // An object reference reads as its path and active state. The widget fields below read as the
  // value a player would see instead: the label's text, the slider's number, the toggle's state,
  // the dropdown's index and the audio source's clip name.
  EXPECT_EQ(Ok("get Probe.target")["value"], (json{{"path", "Canvas/Panel"}, {"active", true}}));
  EXPECT_EQ(Ok("get Probe.targets")["value"],
            (json::array({{{"path", "Canvas/Panel"}, {"active", true}},
                          {{"path", "Canvas/Hidden"}, {"active", false}}})));
  EXPECT_EQ(Ok("get Probe.text")["value"], "Hello");
  // The image's alpha of 0.5 is reported apart from the fourth colour component, which stays 1.0
  // as the scene gives it.
  EXPECT_EQ(Raw("get Probe.picture"), R"({"ok":true,"value":{"alpha":0.5,"color":[1.0,0.0,0.0,1.0]}})");
  EXPECT_EQ(Ok("get Probe.button")["value"], (json{{"interactable", true}, {"active", true}}));
  EXPECT_EQ(Ok("get Probe.slider")["value"], 2.0);
  EXPECT_EQ(Ok("get Probe.toggle")["value"], false);
  EXPECT_EQ(Ok("get Probe.dropdown")["value"], 0);
  EXPECT_EQ(Ok("get Probe.source")["value"], "theme");
  // A static reference that no operation has set yet. The fixture clears it before each test, so
  // an earlier test's Remember cannot show here.
  EXPECT_EQ(Ok("get Probe.remembered")["value"], nullptr);

  // Only the parent is switched off. The button stays interactable but reads as inactive, so
  // active here covers the whole chain of parents and not just the button's own switch.
  world().FindObject("Canvas/Panel")->SetActive(false);
  EXPECT_EQ(Ok("get Probe.button")["value"], (json{{"interactable", true}, {"active", false}}));
}

TEST_F(DispatchTest, SettingWidgetsActsAsAPlayer) {
  // Clamped to the slider's range, and the change notifies.
  EXPECT_EQ(Ok("set Probe.slider 25")["value"], 10.0);
  // One notification came through the scene's onValueChanged wiring to Probe.OnSlider, with the
  // value already clamped from 25 to 10.
  EXPECT_EQ(Ok("get Probe.sliderChanges")["value"], 1);
  // The same value again is no change.
  Ok("set Probe.slider 10");
  EXPECT_EQ(Ok("get Probe.sliderChanges")["value"], 1);
  EXPECT_EQ(Ok("set Probe.toggle true")["value"], true);
  // The dropdown has two options, so index 9 is clamped to the last one, 1.
  EXPECT_EQ(Ok("set Probe.dropdown 9")["value"], 1);
  Error("set Probe.dropdown high");

  // A player cannot reach a hidden or locked widget.
  world().FindObject("Canvas/Panel")->SetActive(false);
  EXPECT_NE(Error("set Probe.slider 3").find("not active"), std::string::npos);
  world().FindObject("Canvas/Panel")->SetActive(true);
  // sliderImpl belongs to the runtime's own object type, so the object found by path is cast to it
  // before the slider can be locked.
  static_cast<rt::Object*>(world().FindObject("Canvas/Panel/Volume"))->sliderImpl()->SetInteractable(false);
  EXPECT_NE(Error("set Probe.slider 3").find("not interactable"), std::string::npos);
  // Both refused sets left the value at 10 and sent no further notification.
  EXPECT_EQ(Ok("get Probe.slider")["value"], 10.0);
  EXPECT_EQ(Ok("get Probe.sliderChanges")["value"], 1);
}

// A button that exists but cannot be pressed is a normal answer with pressed false and a reason. A
// path with no button or no object is an error, so a script can tell the two apart.
TEST_F(DispatchTest, PressOnlyWhatAPlayerCouldPress) {
  EXPECT_EQ(Ok("press Canvas/Panel/Go")["pressed"], true);
  EXPECT_EQ(Ok("get Probe.count")["value"], 1);

  json locked = Ok("press Canvas/Panel/Locked");
  EXPECT_EQ(locked["pressed"], false);
  EXPECT_TRUE(locked["reason"].is_string());
  json hidden = Ok("press Canvas/Hidden/Go");
  EXPECT_EQ(hidden["pressed"], false);
  EXPECT_TRUE(hidden["reason"].is_string());
  // Locked and the hidden Go are wired to Probe.Bump as well, so had either press gone through,
  // the count would now be above 1.
  EXPECT_EQ(Ok("get Probe.count")["value"], 1);

  Error("press Canvas/Panel/Text");  // no button there
  Error("press Canvas/Nothing");
  Error("press");
}

TEST_F(DispatchTest, CallPicksTheFormByItsArgument) {
  // Bump returns nothing, so its answer has no "result" key. Twice, further down, returns an int
  // and has one.
  EXPECT_EQ(Raw("call Probe.Bump"), R"({"ok":true,"called":"Probe.Bump"})");
  Ok("call Probe.Add 41");
  // Bump made the count 1 and Add 41 brings it to 42. Scale then turns the speed from 1.5 into
  // 3.0.
  EXPECT_EQ(Ok("get Probe.count")["value"], 42);
  Ok("call Probe.Scale 2");
  EXPECT_EQ(Ok("get Probe.speed")["value"], 3.0);
  Ok("call Probe.Rename \"new name\"");
  EXPECT_EQ(Ok("get Probe.title")["value"], "new name");
  EXPECT_EQ(Ok("call Probe.Twice 21")["result"], 42);
  Ok("call Probe.AddTotal 3");
  // Static operations run without an instance; AddTotal's effect is read straight from the C++
  // variable.
  EXPECT_EQ(Probe::total, 3);
  Ok("call Probe.Clear");
  EXPECT_EQ(Probe::total, 0);

  Error("call Probe.Bump 1");   // no form with an argument
  Error("call Probe.Add");      // no form without one
  Error("call Probe.Add one");  // not a whole number
  Error("call Probe.Nope");
  Error("call Nope.Bump");
  // Still 42, so none of the refused calls ran an operation with a missing or wrongly read
  // argument.
  EXPECT_EQ(Ok("get Probe.count")["value"], 42);
}

TEST_F(DispatchTest, DescribeListsFieldsAndOperations) {
  const json d = Ok("describe Probe");
  // Each flag turns true only if the named entry is listed and its type and static mark, or its
  // argument type, match as well. A missing entry leaves it false and fails the checks below.
  bool sawSlider = false, sawTotal = false, sawAdd = false;
  for (const json& f : d["fields"]) {
    if (f["name"] == "slider") sawSlider = f["type"] == "slider" && f["static"] == false;
    if (f["name"] == "total") sawTotal = f["type"] == "int" && f["static"] == true;
  }
  for (const json& op : d["operations"])
    if (op["name"] == "Add") sawAdd = op["argument"] == "int";
  EXPECT_TRUE(sawSlider);
  EXPECT_TRUE(sawTotal);
  EXPECT_TRUE(sawAdd);
  EXPECT_EQ(Error("describe Nope"), "no class named Nope");
}

TEST_F(DispatchTest, FramesAndAdvanceReportTimeSinceTheSceneLoaded) {
  // One frame at the default step is 1/60 s, printed as the nearest float. Advancing 0.5 s
  // therefore takes 30 such frames.
  EXPECT_EQ(Raw("frames 1"), R"({"ok":true,"frames":1,"time":0.016666668})");
  EXPECT_EQ(Ok("advance 0.5")["frames"], 30);
  EXPECT_EQ(Ok("advance 0")["frames"], 0);
  EXPECT_EQ(Ok("frames 0")["frames"], 0);
  // With the time scale at 0 frames still run but the scene's clock stands still. "frames 0" then
  // reads that clock without moving it, which gives the second value to compare with.
  world().SetTimeScale(0.f);
  const json paused = Ok("frames 10");
  EXPECT_EQ(paused["time"], Ok("frames 0")["time"]);
  // Counts must be whole and not negative, and times finite, not negative and not absurdly long:
  // 1e300 seconds is refused rather than run.
  for (const char* bad : {"frames -1", "frames 1.5", "frames", "advance -1", "advance NaN",
                          "advance Infinity", "advance 1e300", "frames 1 2"})
    Error(bad);
  // 1 + 30 + 0 + 0 + 10 + 0 = 41 frames. The paused frames count, and the refused lines added
  // none.
  EXPECT_EQ(Ok("platform")["frame"], 41);
}

TEST_F(DispatchTest, UntilTestsFirstThenRunsFrames) {
  // Met at once: no frame runs.
  json now = Ok("until Probe.count 0");
  EXPECT_EQ(now["met"], true);
  EXPECT_EQ(now["frames"], 0);

  // The GUI pass presses "Go" in the next frame, so the count reaches 1 after one frame.
  Ok("gui press Go");
  // "gui press" only queues the press. OnGUI sees it in the next frame and raises the count, after
  // which until tests the field again.
  json one = Ok("until Probe.count 1 within 1");
  EXPECT_EQ(one["met"], true);
  EXPECT_EQ(one["frames"], 1);
  EXPECT_EQ(one["value"], 1);

  // Never met: gives up after the time, as unscaled frames.
  json never = Ok("until Probe.count 99 within 0.5");
  // Half a second at 1/60 s is 30 frames. The value stays 1 through all of them, so the queued
  // press was used up by a single frame.
  EXPECT_EQ(never["met"], false);
  EXPECT_EQ(never["frames"], 30);
  EXPECT_EQ(never["value"], 1);
  world().SetTimeScale(0.f);
  // Game time is stopped, yet the wait ends after 0.1 s * 60 = 6 frames. If the limit were
  // measured in scaled time, it would not be reached.
  EXPECT_EQ(Ok("until Probe.count 99 within 0.1")["frames"], 6);

  // Compared as the field's type: floats within 1e-4, objects by their active state.
  EXPECT_EQ(Ok("until Probe.speed 1.50005 within 0")["met"], true);
  EXPECT_EQ(Ok("until Probe.speed 1.5002 within 0")["met"], false);
  EXPECT_EQ(Ok("until Probe.target true within 0")["met"], true);
  EXPECT_EQ(Ok("until Probe.text Hello within 0")["met"], true);
  EXPECT_EQ(Ok("until Probe.button true within 0")["met"], true);
  EXPECT_EQ(Ok("until Probe.slider 2 within 0")["met"], true);

  Error("until Probe.count one");
  // A NaN is never met: refused at once, no frame runs.
  const int framesBefore = Ok("platform")["frame"];
  Error("until Probe.speed nan");
  Error("until Probe.speed NaN within 1");
  EXPECT_EQ(Ok("platform")["frame"], framesBefore);
  // The rest are refused for their form: a limit with no number, an unknown word in place of
  // within, a negative limit, a field kind that cannot be compared with a typed value, and an
  // unknown class.
  Error("until Probe.count 1 within");
  Error("until Probe.count 1 inside 3");
  Error("until Probe.count 1 within -1");
  Error("until Probe.picture 1");
  Error("until Nope.x 1");
}

TEST_F(DispatchTest, ReferencesIntoAnEndedSceneReadAsNull) {
  // Remember stores the pointer in a static, which outlives the scene that owns the panel.
  Ok("call Probe.Remember");
  EXPECT_EQ(Ok("get Probe.remembered")["value"], (json{{"path", "Canvas/Panel"}, {"active", true}}));
  LoadJson("Empty", R"({"objects": [{"name": "Nothing"}]})");
  // The static still holds the old pointer after the load. The driver has to answer null instead
  // of describing an object whose scene has ended.
  EXPECT_EQ(Ok("get Probe.remembered")["value"], nullptr);
  Error("get Probe.count");  // no live probe any more
}

TEST_F(DispatchTest, ObjectAndTreeDescribeTheScene) {
  const json o = Ok("object Canvas/Panel/Volume");
  EXPECT_EQ(o["active"], true);
  EXPECT_EQ(o["activeSelf"], true);
  EXPECT_EQ(o["position"], json::array({0.0, 0.0, 0.0}));
  // No rotation is given in the scene, so this is the identity quaternion with its w part last.
  EXPECT_EQ(o["rotation"], json::array({0.0, 0.0, 0.0, 1.0}));
  EXPECT_EQ(o["layer"], 0);
  EXPECT_EQ(o["widgets"]["slider"]["value"], 2.0);
  EXPECT_EQ(Ok("object Probe")["components"], json::array({"Probe"}));
  // The hidden Go has no active setting of its own in the scene; it is inactive through its
  // parent.
  EXPECT_EQ(Ok("object Canvas/Hidden/Go")["active"], false);
  Error("object Canvas/Nope");

  const json tree = Ok("tree");
  std::vector<std::string> paths;
  for (const json& entry : tree["objects"]) paths.push_back(entry["path"]);
  // An assert and not an expect, because the next line indexes into the list.
  ASSERT_GE(paths.size(), 4u);
  EXPECT_EQ(paths[0], "Probe");
  // Objects below an inactive parent are listed too.
  EXPECT_NE(std::find(paths.begin(), paths.end(), "Canvas/Hidden/Volume"), paths.end());
}

TEST_F(DispatchTest, PreferenceEntries) {
  // A missing entry is an ordinary answer with a null type and value, not an error.
  EXPECT_EQ(Raw("pref get missing"), R"({"ok":true,"type":null,"value":null})");
  Ok("pref set money int 250");
  Ok("pref set speed float 0.25");
  Ok("pref set name string \"Big Al\"");
  EXPECT_EQ(Raw("pref get money"), R"({"ok":true,"type":"int","value":250})");
  EXPECT_EQ(Raw("pref get speed"), R"({"ok":true,"type":"float","value":0.25})");
  // Entries come out sorted by key: name stands before speed although it was set after it.
  EXPECT_EQ(
      Raw("pref dump"),
      R"({"ok":true,"entries":{"money":{"type":"int","value":250},"name":{"type":"string","value":"Big Al"},)"
      R"("speed":{"type":"float","value":0.25}}})");
  Error("pref set money int lots");
  // Beyond the float range, like an oversized whole number; NaN and Infinity by name stay.
  Error("pref set speed float 1e999");
  // The largest float is about 3.4e38, so -1e39 does not fit even though it is a valid double.
  Error("pref set speed float -1e39");
  Error("pref set money int 2147483648");
  Ok("pref set speed float Infinity");
  Ok("pref set speed float 0.25");
  Error("pref set money double 1");
  Error("pref get");
  Error("pref explode");
  // The refused sets, among them one past the int range and one of an unknown type, left the
  // stored 250 alone.
  EXPECT_EQ(Ok("pref get money")["value"], 250);
  Ok("pref delete-all");
  EXPECT_EQ(Raw("pref dump"), R"({"ok":true,"entries":{}})");
}

TEST_F(DispatchTest, PlatformAnswersEveryField) {
  // Compares the full text, so adding, renaming or reordering a field of the answer fails here.
  // The frame is 0 because loading a scene runs none.
  EXPECT_EQ(
      Raw("platform"),
      R"({"ok":true,"scene":"Probes","timeScale":1.0,"frame":0,"sinceLevelLoad":0.0,"targetFrameRate":-1,)"
      R"("qualityLevel":0,"audioPaused":false,"openedUrls":[],"quitRequested":false})");
}

TEST_F(DispatchTest, QueuedRandomValuesReachTheGamesDraws) {
  // Values are handed out in the order given. Draw asks for a number from 0 to 10 and gets the
  // queued 7, then the 3.
  Ok("random int 7 3");
  Ok("call Probe.Draw");
  EXPECT_EQ(Ok("get Probe.count")["value"], 7);
  Ok("call Probe.Draw");
  EXPECT_EQ(Ok("get Probe.count")["value"], 3);
  Error("random int");
  Error("random int 1 x");
  Error("random float NaN");
  Error("random bits 1");
  Ok("random float 0.25");
  // This draw goes to the world directly, not through a command, and still takes the queued value.
  // 0.25 is exact in a float, so an equality check holds.
  EXPECT_EQ(world().RandomValue(), 0.25f);
}

TEST_F(DispatchTest, LogAndSoundsSinceTheLastAsk) {
  // Empties the log of whatever start-up and loading wrote, so that only the probe's warning is
  // left for the next ask.
  Ok("log");
  Ok("call Probe.Say");
  const json log = Ok("log");
  ASSERT_EQ(log["lines"].size(), 1u);
  EXPECT_EQ(log["lines"][0], (json{{"level", "warning"}, {"text", "probe says probe"}}));
  // Asking hands the lines over and clears them; sounds behaves the same way below.
  EXPECT_EQ(Ok("log")["lines"], json::array());
  world().PlayClipAtPoint("boom", {}, 1.f);
  EXPECT_EQ(Ok("sounds")["sounds"], json::array({"boom"}));
  EXPECT_EQ(Ok("sounds")["sounds"], json::array());
}

TEST_F(DispatchTest, GuiPassesAreSeenAndDriven) {
  // The element list comes from a GUI pass, so a frame has to run before it holds anything.
  Ok("frames 1");
  const json elements = Ok("gui")["elements"];
  // The order is that of the calls in Probe::OnGUI: label, field, button. The size is asserted
  // because the checks below use fixed indices.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0], (json{{"kind", "label"}, {"text", "count 0"}}));
  EXPECT_EQ(elements[1]["kind"], "field");
  EXPECT_EQ(elements[2], (json{{"kind", "button"}, {"text", "Go"}}));
  Ok("gui field 0 \"typed text\"");
  // The typed text is queued for the field with index 0 and reaches OnGUI in this frame.
  Ok("frames 1");
  EXPECT_EQ(Ok("get Probe.lastField")["value"], "typed text");
  Error("gui field -1 x");
  Error("gui field one x");
}

TEST_F(DispatchTest, AdsStateAndControls) {
  EXPECT_EQ(Raw("ads"),
            R"({"ok":true,"initialized":false,"ready":{"video":false,"rewardedVideo":false},"shows":{}})");
  EXPECT_EQ(Ok("ads init")["initialized"], true);
  // Sets what a placement without a setting of its own answers. rewardedVideo then gets its own,
  // so only video falls back to false.
  Ok("ads ready default false");
  Ok("ads ready rewardedVideo true");
  const json a = Ok("ads");
  EXPECT_EQ(a["ready"], (json{{"video", false}, {"rewardedVideo", true}}));
  runtime().ads().Show("video");
  // Shows are counted per placement by the calls made, and this one counts although video was set
  // as not ready.
  EXPECT_EQ(Ok("ads")["shows"], (json{{"video", 1}}));
  Ok("ads result skipped");
  Error("ads result maybe");
  Error("ads ready banner true");
  Error("ads ready video maybe");
}

TEST_F(DispatchTest, ProgressOfALevel) {
  runtime().levels().SetLevelFlag("Mission3", "star_2", true);
  runtime().levels().SetCompleted("Mission3", true);
  EXPECT_EQ(Raw("progress Mission3"),
            R"({"ok":true,"star_1":false,"star_2":true,"star_3":false,"completed":true})");
  // The name with a space is a different key from Mission3, so none of the flags set above show up
  // under it.
  EXPECT_EQ(Ok("progress \"Mission 3\"")["completed"], false);
}

TEST_F(DispatchTest, QuitEndsTheSession) {
  EXPECT_FALSE(session().finished());
  // quit takes no argument. A refused quit must leave the session running, which the next check
  // confirms.
  Error("quit now");
  EXPECT_FALSE(session().finished());
  EXPECT_EQ(Raw("quit"), R"({"ok":true})");
  EXPECT_TRUE(session().finished());
}

// load, level and mission go through the scene table, here on a data folder of probes.
class SceneLoadTest : public DriverTest {};

TEST_F(SceneLoadTest, LoadsRunNoFrame) {
  WriteData("scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [{"class": "Probe"}]}]})");
  WriteData("scenes/Mission.json", R"({"objects": [{"name": "Field", "components": [{"class": "Probe"}]}]})");
  EXPECT_EQ(Raw("load MainMenu"), R"({"ok":true,"scene":"MainMenu"})");
  // No file is named after the mission. The scene comes from Mission.json and only takes the
  // mission's name, which is why an object called Field is found below.
  EXPECT_EQ(Raw("level Mission3"), R"({"ok":true,"scene":"Mission3","level":"Mission3"})");
  EXPECT_EQ(Raw("mission \"Mission 7\""), R"({"ok":true,"scene":"Mission 7","level":"Mission 7"})");
  EXPECT_EQ(Raw("mission \"\""), R"({"ok":true,"scene":"","level":""})");
  EXPECT_EQ(Ok("get Field:Probe.count")["value"], 0);
  // None of the loads above moved the frame counter.
  EXPECT_EQ(Ok("platform")["frame"], 0);

  // A registered name replays the mission when the game reloads it by name.
  Ok("mission \"Training Ground\"");
  // Marks the current Probe, so that a fresh one can be told from it after the reload.
  Ok("set Probe.count 5");
  world().LoadScene("Training Ground");
  // A load asked for by the game is carried out during a frame, unlike the driver's own load. The
  // count is then 0 and not 5, because the scene was built anew.
  Ok("frames 1");
  EXPECT_EQ(Ok("get Field:Probe.count")["value"], 0);
  EXPECT_EQ(Ok("platform")["scene"], "Training Ground");

  // A fixed scene's name still gets the mission template.
  EXPECT_EQ(Ok("mission MainMenu")["scene"], "MainMenu");
  // Field exists in Mission.json and not in MainMenu.json, so the template was used although
  // MainMenu is also a scene of its own.
  EXPECT_EQ(Ok("get Field:Probe.count")["value"], 0);
}

TEST_F(SceneLoadTest, UnknownOrBrokenScenesLeaveTheOldOne) {
  WriteData("scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [{"class": "Probe"}]}]})");
  // Valid JSON that names an unregistered class, so this scene fails while being read and not
  // while being looked up.
  WriteData("scenes/LevelMenu.json", R"({"objects": [{"name": "Menu", "components": [{"class": "Nope"}]}]})");
  Ok("load MainMenu");
  Error("load Atlantis");
  Error("level Atlantis");
  Error("load LevelMenu");
  // load takes a scene name, so a path is refused even when it leads to an existing scene file.
  Error("load ../scenes/MainMenu");
  Error("load");
  EXPECT_EQ(Ok("platform")["scene"], "MainMenu");
  // The old scene's Probe can still be reached after five failed loads, so a load must succeed in
  // reading its scene before the current one is given up.
  EXPECT_EQ(Ok("get Menu:Probe.count")["value"], 0);
}

}  // namespace
}  // namespace centurion::drive::test
