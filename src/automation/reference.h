// Scenario references: what a REF token names and what it reaches in the running game.
//   /A/B/C               objects by name from a scene root (first match, active or not)
//   Class.member         a field of the first component of that class (static fields need
//                        none); for buttons, an operation the button is bound to
//   Class.operation(ARG) for buttons: bound to that operation with that argument
//   tag:NAME             the first active object with the tag
//   REF/N, REF/NAME      child N (from 0) or the child named NAME; element N of a list field
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/literal.h"
#include "platform/engine/reflection.h"
#include "platform/engine/value.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace ui {
class Button;
}  // namespace ui

namespace automation {

// What the reference is for: reading a value, or finding a button to press.
enum class RefUse { Value, Button };

struct Reference {
  enum class Head { Path, Member, Tag };
  Head head = Head::Path;
  std::string text;  // as written, for messages

  std::string rootName;             // Path: the root's name (the steps hold the rest)
  const engine::TypeInfo* type = nullptr;  // Member
  std::string member;               // Member: field or operation name
  const engine::FieldInfo* field = nullptr;          // Member: when it names a field
  const engine::OperationInfo* operation = nullptr;  // Member: when it names an operation
  std::optional<Literal> argument;  // Class.operation(ARG)
  std::string tag;                  // Tag

  std::vector<std::string> steps;   // child names or numbers after the head
};

// Checks the syntax and the class and member names against the describe tables. Throws
// ScriptError naming the bad part.
Reference parseReference(std::string_view text, RefUse use);

// What a reference reached: a value (object, component, number, bool, text), or a list
// field (then `list` is set), or nothing (with the reason in `problem`).
struct Reached {
  bool found = false;
  engine::Value value;
  const engine::FieldInfo* list = nullptr;
  const engine::Component* listOwner = nullptr;
  std::string problem;  // e.g. "/Canvas/Panel matches nothing"

  // The object the value reaches: the object itself or a component's object.
  engine::GameObject* object() const;
};

Reached resolve(const engine::Engine& engine, const Reference& ref);
// Resolves to an object, or sets problem.
engine::GameObject* resolveObject(const engine::Engine& engine, const Reference& ref, std::string& problem);

// The button a press, release or click goes to. For a Class.operation reference: among the
// buttons of the loaded scenes bound to it, the first active in the hierarchy (for a
// release, one that is held down comes first). Otherwise the button on the object reached.
// Null with the reason in problem: a failure when the buttons are hidden ("no active button
// bound to …"), a script error when the reference reaches no object or one without a button.
struct ButtonSearch {
  ui::Button* button = nullptr;
  // For a press: every active button bound to the operation, in that order (a finger takes
  // the first one it can reach); just `button` otherwise.
  std::vector<ui::Button*> active;
  std::string problem;
  bool scriptError = false;
};
ButtonSearch findButton(const engine::Engine& engine, const Reference& ref, bool preferPressed);

// The first live component of the class (or one derived from it) in the loaded scenes,
// scene by scene, objects depth first, inactive ones included.
engine::Component* findComponentOfType(const engine::Engine& engine, const engine::TypeInfo& type);

}  // namespace automation
