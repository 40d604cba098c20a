// The preference store: persistent string-keyed integers and floats. An absent key reads
// 0 (or the given default). Every write is durable when it returns, or, inside a batch,
// when the batch commits.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
  // A stored float the game can act on. Absent, stored as an integer, or not finite (a NaN
  // or infinity from a damaged or hand-edited file, which would pass any clamp) give
  // nullopt, as an absent key does. The store itself keeps every float's exact bits.
  std::optional<float> finiteFloat(std::string_view key) const;
  // Empties the store (scenario `pref clear`; the game itself never clears it).
  virtual void clear() = 0;

  // Writes between begin and commit reach the disk together in one durable write at the
  // outermost commit; reads in between see them at once. One game outcome (a level's
  // reward and unlock, a purchase) is one batch, so a crash keeps all of it or none.
  void beginBatch() { ++batchDepth_; }
  void commitBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0) batchCommitted();
  }
  bool inBatch() const { return batchDepth_ > 0; }

  // Why progress is not on the disk right now ("No space left on device"); empty while
  // everything is saved. Writes go on in memory and each one tries the disk again.
  virtual std::string saveProblem() const { return {}; }
  // Counts the writes that could not reach the disk, so a notice can tell a new failure
  // from one it already showed.
  virtual int failedWrites() const { return 0; }
  // What the player must hear once about how the store started ("Saved progress could not
  // be read; ..."), handed out a single time; empty when there is nothing to say.
  std::string takeStartNotice() { return std::exchange(startNotice_, {}); }

 protected:
  // Called at the outermost commit; a store that keeps a file writes it here.
  virtual void batchCommitted() {}
  std::string startNotice_;

 private:
  int batchDepth_ = 0;
};

// Begins a batch for the scope it lives in.
class PrefBatch {
 public:
  explicit PrefBatch(PrefStore& store) : store_(store) { store_.beginBatch(); }
  ~PrefBatch() { store_.commitBatch(); }
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;

 private:
  PrefStore& store_;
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
