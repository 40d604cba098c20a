// The preference store: persistent string-keyed integers and floats. An absent key reads
// 0 (or the given default). Every write is durable when it returns.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  // Empties the store (scenario `pref clear`; the game itself never clears it).
  virtual void clear() = 0;
};

// Kept in memory only: tests and scripted runs that need no file.
class MemoryPrefStore : public PrefStore {
 public:
  int getInt(std::string_view key, int defaultValue = 0) const override;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  bool hasKey(std::string_view key) const override;
  void clear() override { values_.clear(); }

  using Entry = std::variant<int, float>;
  const std::map<std::string, Entry, std::less<>>& values() const { return values_; }

 protected:
  std::map<std::string, Entry, std::less<>> values_;
};

// Opens (or creates) the store file in the given folder; see prefs_file.cpp for the format
// and the rules for damaged files.
std::unique_ptr<PrefStore> openFilePrefStore(const std::string& folder);

// The user's data folder for the game: $XDG_DATA_HOME/haulwise or ~/.local/share/haulwise.
std::string defaultDataFolder();

}  // namespace engine
