// Content written to hurt the reader: nesting far beyond any real file, values too big to quote, absurd
// amounts and root objects sharing a name. Each is refused with an error naming the file, never a crash
// or a stalled load.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/detail/tree_parser.h"
#include "engine/content/detail/value_decoder.h"
#include "engine/content/prefab.h"
#include "engine/content/scene_manager.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

// Builds oversized prefab texts and checks that each load ends in a short content_error. The
// helpers repeat or list small pieces, so a case states its size as a number, and the count cases
// take the reader's own limits and go one past them, so they follow if a limit changes. Two
// further tests cover a moderately deep prefab that must load, and a scene whose root objects
// share a name, which the scene manager must refuse.
std::string repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// `levels` children, each inside the one before.
std::string nested_children(int levels) {
  // Opens `levels` children and then closes them all, so the tree holds levels + 1 objects. Each
  // object has at most one child, so the rule against equal sibling names is not touched although
  // all are called "c".
  return R"({"name": "bad")" + repeated(R"(, "children": [{"name": "c")", levels) + repeated("}]", levels) + "}";
}

std::string turret_with_ammo(const std::string& value) {
  // The value is pasted in as it stands, so a caller that wants a JSON string must bring its own
  // quotes.
  return R"({"name": "bad", "components": [{"type": "turret", "ammo": )" + value + "}]}";
}

// `count` entries made by `entry(i)`, comma-separated.
template <class F>
std::string listed(size_t count, F entry) {
  std::string out;
  // The separator goes before every entry except the first, since JSON allows no trailing comma:
  // three entries of "0" give "0, 0, 0".
  for (size_t i = 0; i < count; ++i) out += std::string(i ? ", " : "") + entry(i);
  return out;
}

std::string turret_with_ids(const std::string& ids) {
  return R"({"name": "bad", "components": [{"type": "turret", "ids": [)" + ids + "]}]}";
}

struct hostile_case {
  const char* what;
  std::string text;
  const char* reason;
};

TEST(HostileContent, IsRefusedWithAShortErrorNamingTheFile) {
  // Each text must break just the limit it is meant for. With max_objects_per_file children the
  // root itself is the one too many, and the children get different names, c0, c1 and so on, so
  // the sibling check does not answer first. Arrays 250 deep stay under the depth limit and fail
  // as a wrong type instead. The long array has 99,999 repeated numbers and a final 0, which makes
  // the 100000 in the message.
  const hostile_case cases[] = {
      {"arrays nested 50,000 deep", turret_with_ammo(repeated("[", 50000) + repeated("]", 50000)),
       "nested deeper than"},
      {"children nested 50,000 deep", nested_children(50000), "nested deeper than"},
      {"a wrong value nested just below the limit", turret_with_ammo(repeated("[", 250) + repeated("]", 250)),
       "whole number"},
      {"a wrong value of 100,000 elements", turret_with_ammo("[" + repeated("12345678, ", 99999) + "0]"),
       "an array of 100000"},
      {"a wrong value a megabyte long", turret_with_ammo("\"" + std::string(1 << 20, 'x') + "\""), "whole number"},
      {"one component too many on an object",
       R"({"name": "bad", "components": [)" +
           listed(content_detail::max_components_per_object + 1, [](size_t) { return R"({"type": "sight"})"; }) + "]}",
       "components on one object"},
      {"one object too many in a file",
       R"({"name": "bad", "children": [)" +
           listed(content_detail::max_objects_per_file,
                  [](size_t i) { return R"({"name": "c)" + std::to_string(i) + "\"}"; }) +
           "]}",
       "objects in one file"},
      {"one list entry too many",
       turret_with_ids(listed(content_detail::max_list_entries + 1, [](size_t) { return std::string("0"); })),
       "entries; at most"},
  };
  for (const hostile_case& c : cases) {
    SCOPED_TRACE(c.what);
    auto db = memory_assets();
    db->add_text("prefabs/bad.json", c.text);
    try {
      db->get<prefab>("bad");
      ADD_FAILURE() << "loaded without an error";
    } catch (const content_error& e) {
      EXPECT_EQ(e.file(), "prefabs/bad.json");
      // Cuts the printed reason to 300 characters, so a failing check cannot fill the log with a
      // quoted megabyte.
      EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason().substr(0, 300);
      // Holds for every case, including the value a megabyte long, so the reader has to describe
      // or shorten a value rather than quote it whole.
      EXPECT_LT(std::string(e.what()).size(), 400u) << "the message quotes too much of the file";
    }
  }
}

TEST(HostileContent, NestingWellBelowTheLimitLoads) {
  auto db = memory_assets();
  db->add_text("prefabs/deep.json", nested_children(100));
  // 100 nested children plus the root.
  EXPECT_EQ(db->get<prefab>("deep")->object_count(), 101u);
}

TEST(HostileContent, TwoRootObjectsOfOneNameMakeTheSceneAnError) {
  runtime world;
  auto db = memory_assets();
  scene_manager scenes(world, db.get());
  // The two objects named "a" are not neighbours, so comparing each name only with the one before
  // it would miss them. Root names matter because a reference such as "@/a" finds its object by
  // that name.
  scenes.register_scene("twins", 0, R"({"name": "twins", "objects": [{"name": "a"}, {"name": "b"}, {"name": "a"}]})");
  try {
    scenes.load_scene("twins");
    FAIL() << "loaded without an error";
  } catch (const content_error& e) {
    // The scene was registered as text, so the error gives its reference where a prefab error
    // gives a path.
    EXPECT_EQ(e.file(), "scene:twins");
    EXPECT_EQ(e.field(), "objects");
    EXPECT_NE(e.reason().find("two root objects are named \"a\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vx::content_test
