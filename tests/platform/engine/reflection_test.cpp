// The describe table: fields read and written by name as values, arrays, statics,
// operations with their argument, entries inherited from a base component class.
#include <gtest/gtest.h>

#include <limits>

#include "engine_fixture.h"

namespace {

using engine::Value;
using enginetest::EngineTest;

// The tests write this field as a plain int, so the explicit values matter: writing -1 has to land
// on Reverse.
enum class Gear { Reverse = -1, Neutral = 0, First = 1 };

// Settings a component holds as a plain struct; its table lists them one by one.
struct Dial {
  float full = 100;
  std::vector<int> ticks{10, 20};
};

// Holds a member for each kind of field the tests look up. The defaults are part of the
// expectations: marks starts with two elements and dial.ticks with 10 and 20, and the array checks
// read them without any setup.
class Gauge : public engine::Component {
  HW_COMPONENT(Gauge)
 public:
  int count = 0;
  float level = 0;
  bool shown = false;
  std::string label;
  engine::GameObject* target = nullptr;
  Gauge* partner = nullptr;
  Gear gear = Gear::Neutral;
  engine::Vec3 offset{};
  std::vector<float> marks{1, 2.5f};
  Dial dial;
  // Shared by all gauges and not reset in SetUp, so the 4 that one test writes stays for later
  // tests in the same process.
  static int made;

  void Reset() { count = 0; }
  void Add(int n) { count += n; }
  void SetLevel(float x) { level = x; }
  void Show(bool on) { shown = on; }
  void Label(std::string s) { label = s; }
  void Aim(engine::GameObject* o) { target = o; }
};
int Gauge::made = 0;

// The order of the entries is relied on: "count" has to stay first, because the test of the
// derived table expects it at the front. A member of dial takes two member pointers, one to the
// struct and one inside it.
void Gauge::describe(engine::Describer<Gauge>& d) {
  d.field("count", &Gauge::count)
      .field("level", &Gauge::level)
      .field("shown", &Gauge::shown)
      .field("label", &Gauge::label)
      .field("target", &Gauge::target)
      .field("partner", &Gauge::partner)
      .field("gear", &Gauge::gear)
      .field("offset", &Gauge::offset)
      .field("marks", &Gauge::marks)
      .field("dial.full", &Gauge::dial, &Dial::full)
      .field("dial.ticks", &Gauge::dial, &Dial::ticks)
      .staticField("made", &Gauge::made)
      .operation("Reset", &Gauge::Reset)
      .operation("Add", &Gauge::Add)
      .operation("SetLevel", &Gauge::SetLevel)
      .operation("Show", &Gauge::Show)
      .operation("Label", &Gauge::Label)
      .operation("Aim", &Gauge::Aim);
}
HW_REGISTER(Gauge)

class FuelGauge : public Gauge {
  HW_COMPONENT(FuelGauge)
 public:
  int litres = 0;
};
// Lists its own field and nothing of Gauge. The inherited entries come from naming Gauge as the
// base at registration, which puts them ahead of "litres".
void FuelGauge::describe(engine::Describer<FuelGauge>& d) { d.field("litres", &FuelGauge::litres); }
HW_REGISTER_WITH_BASE(FuelGauge, Gauge)

class Other : public engine::Component {};

class ReflectionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    obj = engine.createObject("G");
    g = obj->addComponent<Gauge>();
  }
  // The name must be in Gauge's own table. A lookup that finds nothing is reported with the name
  // that was asked for.
  const engine::FieldInfo& field(const char* name) {
    const engine::FieldInfo* f = Gauge::staticType().field(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
  }
  engine::GameObject* obj = nullptr;
  Gauge* g = nullptr;
};

// One write and the read that follows it. fits is the expected result of set, so a refused write
// has it false and after equal to what was there before.
struct SetCase {
  const char* field;
  Value value;
  bool fits;
  Value after;  // what the field reads back
};

// The cases share one gauge and depend on their order. count goes 7, 2, -2 and then has to stay at
// -2 through 3e9f, NaN and true, so moving a case changes what its neighbours should expect.
TEST_F(ReflectionTest, FieldsAreSetFromValuesThatFitAndKeptOtherwise) {
  const SetCase cases[] = {
      {"count", 7, true, 7},
      {"count", 2.9f, true, 2},  // truncated toward zero
      {"count", -2.9f, true, -2},
      {"count", 3e9f, false, -2},  // out of range: kept
      {"count", std::numeric_limits<float>::quiet_NaN(), false, -2},
      {"count", true, false, -2},
      {"level", 3, true, 3.0f},
      {"level", 0.25f, true, 0.25f},
      {"level", std::string("x"), false, 0.25f},
      {"shown", true, true, true},
      {"shown", 1, false, true},
      {"label", std::string("MRect"), true, std::string("MRect")},
      {"gear", -1, true, -1},
      {"offset", std::string("(1, 2.5, -3)"), true, std::string("(1, 2.5, -3)")},
      {"offset", std::string("1 2"), false, std::string("(1, 2.5, -3)")},
      {"target", obj, true, obj},
      {"target", static_cast<engine::Component*>(g), true, obj},  // a component's object
      {"target", std::monostate{}, true, static_cast<engine::GameObject*>(nullptr)},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + engine::valueText(c.value));
    const engine::FieldInfo& f = field(c.field);
    EXPECT_EQ(f.set(g, c.value), c.fits);
    // The comparison covers the kind of value as well as its content: level written with the int 3
    // must read back as the float 3, and a cleared target as a null object pointer, not as none.
    EXPECT_EQ(f.get(g), c.after);
  }
  // The loop saw gear as an int and offset as text. Here the members themselves are checked, after
  // the refused "1 2" as well.
  EXPECT_EQ(g->gear, Gear::Reverse);
  EXPECT_EQ(g->offset, (engine::Vec3{1, 2.5f, -3}));
}

TEST_F(ReflectionTest, ComponentReferenceAcceptsOnlyItsClass) {
  const engine::FieldInfo& f = field("partner");
  EXPECT_EQ(f.type, "Gauge");
  auto* other = obj->addComponent<Other>();
  auto* fuel = obj->addComponent<FuelGauge>();
  // The value carries a plain Component pointer, so whether the class fits can be decided only
  // when set runs.
  ASSERT_TRUE(f.set(g, static_cast<engine::Component*>(fuel)));
  EXPECT_EQ(g->partner, fuel) << "a derived class fits";
  EXPECT_FALSE(f.set(g, static_cast<engine::Component*>(other)));
  EXPECT_EQ(g->partner, fuel) << "a refused value leaves the field alone";
  ASSERT_TRUE(f.set(g, std::monostate{}));
  EXPECT_EQ(g->partner, nullptr);
}

TEST_F(ReflectionTest, ArraysAndStatics) {
  const engine::FieldInfo& marks = field("marks");
  EXPECT_TRUE(marks.isArray);
  EXPECT_EQ(marks.type, "float[]");
  EXPECT_EQ(marks.count(g), 2u);
  EXPECT_EQ(marks.at(g, 1), Value(2.5f));
  EXPECT_EQ(marks.at(g, 2), Value(std::monostate{})) << "past the end reads as none";

  const engine::FieldInfo& made = field("made");
  EXPECT_TRUE(made.isStatic);
  // A static field belongs to no instance, so null is passed where the object would go, for
  // reading too.
  ASSERT_TRUE(made.set(nullptr, 4));
  EXPECT_EQ(Gauge::made, 4);
  EXPECT_EQ(made.get(nullptr), Value(4));
}

TEST_F(ReflectionTest, SettingsStructMembersAreFieldsOfTheirOwn) {
  const engine::FieldInfo& full = field("dial.full");
  EXPECT_EQ(full.type, "float");
  ASSERT_TRUE(full.set(g, 80.0f));
  EXPECT_EQ(g->dial.full, 80);
  EXPECT_EQ(full.get(g), Value(80.0f));
  const engine::FieldInfo& ticks = field("dial.ticks");
  EXPECT_TRUE(ticks.isArray);
  EXPECT_EQ(ticks.count(g), 2u);
  EXPECT_EQ(ticks.at(g, 1), Value(20));
}

TEST_F(ReflectionTest, OperationsAreCalledWithTheirArgument) {
  const engine::TypeInfo& t = Gauge::staticType();
  t.operation("Add")->call(g, 5);
  t.operation("Add")->call(g, 2.0f);
  // 5 and then 2.0f, which is converted to the int that Add takes: 0 + 5 + 2 = 7.
  EXPECT_EQ(g->count, 7);
  t.operation("SetLevel")->call(g, 1);
  EXPECT_FLOAT_EQ(g->level, 1);
  t.operation("Show")->call(g, true);
  EXPECT_TRUE(g->shown);
  t.operation("Label")->call(g, std::string("Banner"));
  EXPECT_EQ(g->label, "Banner");
  // Aim takes an object. A component given in its place is passed on as the object it sits on.
  t.operation("Aim")->call(g, static_cast<engine::Component*>(g));
  EXPECT_EQ(g->target, obj);
  // Reset has no parameter, so it is called with none as its value.
  t.operation("Reset")->call(g, std::monostate{});
  EXPECT_EQ(g->count, 0);
  EXPECT_EQ(t.operation("Add")->arg, engine::ArgKind::Int);
  EXPECT_EQ(t.operation("Aim")->arg, engine::ArgKind::Object);
}

TEST_F(ReflectionTest, DerivedClassTableStartsWithItsBaseEntries) {
  const engine::TypeInfo& t = FuelGauge::staticType();
  EXPECT_EQ(t.name, "FuelGauge");
  EXPECT_EQ(t.fields.front().name, "count");
  EXPECT_EQ(t.fields.back().name, "litres");
  EXPECT_TRUE(t.isA(Gauge::staticType()));
  EXPECT_FALSE(Gauge::staticType().isA(t));
  auto* fuel = obj->addComponent<FuelGauge>();
  // Types are compared by address: the instance, the static accessor and the registry must all
  // lead to the same TypeInfo.
  EXPECT_EQ(&fuel->type(), &t);
  // Add is an entry of Gauge, found in the derived table and called on a derived instance.
  t.operation("Add")->call(fuel, 3);
  EXPECT_EQ(fuel->count, 3);
  EXPECT_EQ(engine::TypeRegistry::find("FuelGauge"), &t);
  EXPECT_EQ(engine::TypeRegistry::find("Nope"), nullptr);
}

TEST_F(ReflectionTest, ValueTextForDumpsAndMessages) {
  // Strings are quoted, an object shows its name, and a component shows its object's name with its
  // class in parentheses. A null object reads the same as no value.
  const std::pair<Value, std::string> cases[] = {
      {std::monostate{}, "none"},
      {true, "true"},
      {-3, "-3"},
      {0.5f, "0.5"},
      {std::string("hi"), "\"hi\""},
      {obj, "G"},
      {static_cast<engine::GameObject*>(nullptr), "none"},
      {static_cast<engine::Component*>(g), "G (Gauge)"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(engine::valueText(v), text);
}

}  // namespace
