// The data file: one JSON object a line, parameters as an ordered array of [name, value]
// pairs (an object would lose their order and a repeated name).
#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/user_folders.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"

namespace analytics {

std::filesystem::path defaultStateFolder() { return engine::userFolder(engine::UserFolder::State); }

Settings Settings::forRun(const std::string& dataDir, bool headless) {
  Settings s;
  s.answerOnNextFrame = headless;
  if (!dataDir.empty()) {
    s.folder = dataDir;
  } else if (headless) {
    std::string pattern = (std::filesystem::temp_directory_path() / "haulwise-analytics-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      s.folder = pattern;
      s.removeFolderOnExit = true;
    } else {
      s.memoryOnly = true;  // nowhere of its own to write: keep the events in memory only
      s.folder = std::filesystem::temp_directory_path();
    }
  }
  return s;
}

std::string jsonLine(const SentEvent& e, std::int64_t timeMs) {
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const Parameter& p : e.parameters) {
    nlohmann::ordered_json value;
    if (const auto* i = std::get_if<std::int64_t>(&p.value)) value = *i;
    else if (const auto* d = std::get_if<double>(&p.value)) value = *d;
    else value = std::get<std::string>(p.value);
    params.push_back(nlohmann::ordered_json::array({p.name, value}));
  }
  nlohmann::ordered_json line;
  line["seq"] = e.sequence;
  line["time_ms"] = timeMs;
  line["event"] = e.name;
  line["params"] = params;
  // Replace invalid UTF-8 rather than throw: a report never takes the game down.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<SentEvent> readDataFile(const std::filesystem::path& file) {
  std::vector<SentEvent> out;
  std::ifstream in(file);
  std::string text;
  while (std::getline(in, text)) {
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string() ||
        !j.contains("params") || !j["params"].is_array()) {
      continue;
    }
    SentEvent e;
    e.name = j["event"].get<std::string>();
    if (j.contains("seq") && j["seq"].is_number_unsigned()) e.sequence = j["seq"].get<std::uint64_t>();
    e.collected = true;
    bool good = true;
    for (const auto& p : j["params"]) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_string()) {
        good = false;
        break;
      }
      const std::string name = p[0].get<std::string>();
      const auto& v = p[1];
      if (v.is_number_integer()) e.parameters.emplace_back(name, v.get<std::int64_t>());
      else if (v.is_number_float()) e.parameters.emplace_back(name, v.get<double>());
      else if (v.is_string()) e.parameters.emplace_back(name, v.get<std::string>());
      else good = false;
    }
    if (good) out.push_back(std::move(e));
  }
  return out;
}

}  // namespace analytics
