/*
 * Implements the game service twice: one version backed by files in a folder, and one that answers
 * everything with a fixed error. The local version checks sign-in first, then the name, and only
 * then touches the disk. Snapshots are one file each, while achievements and scores share a text
 * file that is read, changed and rewritten whole on each update. Both kinds of file go through the
 * same bounded read and the same replace-by-rename write. Callbacks run before the method that
 * took them returns.
 */
#include "engine/platform/game_services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace ls::engine {

namespace fs = std::filesystem;

// Compares ASCII ranges instead of using isalnum, so the locale cannot widen the set. With no dot,
// slash or space allowed, a name can neither leave the folder nor split into two words in
// services.txt.
bool IsValidSnapshotName(std::string_view name) {
  if (name.empty() || name.size() > kMaxSnapshotNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Takes the first variable that passes, so an empty, overlong or "root" USER still lets LOGNAME or
// USERNAME answer.
std::string LocalPlayerName() {
  for (const char* var : {"USER", "LOGNAME", "USERNAME"}) {
    const char* value = std::getenv(var);
    if (!value) continue;
    const std::string_view name(value);
    // Spaces, control characters and bytes outside ASCII are refused; the latter fail one of the
    // two bounds whether char is signed or not.
    const bool plain = !name.empty() && name.size() <= 32 &&
                       std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
    if (plain && name != "root") return std::string(name);
  }
  return "Local Rider";
}

namespace {

constexpr std::string_view kSnapshotMagic = "LSNAP1\n";
constexpr std::string_view kSnapshotSuffix = ".snap";
constexpr size_t kMaxDescriptionLength = 256;

// Quotes at most 64 characters of the refused name, so an oversized one cannot bloat the message.
Error NameError(std::string_view name) {
  std::string message = "not a snapshot name: ";
  message.append(name.substr(0, kMaxSnapshotNameLength));
  return Error{std::move(message)};
}

// Writes beside the target and renames over it: a failed write leaves the old file whole.
Result<void> WriteAtomically(const fs::path& target, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) return Error{"cannot make the folder " + target.parent_path().string() + ": " + ec.message()};
  // The temporary file sits in the target's folder, so the rename stays on one file system. Its
  // name, such as "a.snap.tmp", has the extension ".tmp", so ListSnapshots passes over a leftover.
  const fs::path temp = fs::path(target).concat(".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Error{"cannot write " + temp.string()};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the stream state before the old
    // file is replaced. The closing brace below then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return Error{"cannot write " + temp.string()};
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // A separate code keeps the rename's error in ec for the message.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Error{"cannot replace " + target.string() + ": " + ec.message()};
  }
  return Ok();
}

// Checks the size before allocating, so a huge file costs no memory. Any failure to get the size,
// not just a missing file, is reported as "no such snapshot".
Result<std::string> ReadWhole(const fs::path& path, size_t limit) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return Error{"no such snapshot"};
  if (size > limit) return Error{"the snapshot is too large"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"cannot read " + path.string()};
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The file may have shrunk since its size was taken; a short read is an error, not a truncated
  // result.
  if (static_cast<size_t>(in.gcount()) != bytes.size()) return Error{"cannot read " + path.string()};
  return bytes;
}

// Sign-in is a flag in memory: it starts false in each new object and gates every call that reads
// or writes files. Nothing read from disk is cached between calls.
class LocalGameService final : public GameService {
 public:
  LocalGameService(fs::path folder, std::string displayName)
      : folder_(std::move(folder)), displayName_(std::move(displayName)) {}

  std::string DisplayName() const override { return displayName_; }

  void SignIn(bool /*silent*/, Done done) override {
    signedIn_ = true;
    if (done) done(Ok());
  }
  void SignOut() override { signedIn_ = false; }
  bool IsSignedIn() const override { return signedIn_; }
  std::string PlayerName() const override { return signedIn_ ? LocalPlayerName() : std::string(); }

  void ListSnapshots(std::function<void(Result<std::vector<SnapshotInfo>>)> done) override {
    if (!signedIn_) return done(Error{kSignedOut});
    std::vector<SnapshotInfo> list;
    std::error_code ec;
    // The error_code forms keep the walk from throwing. A folder that does not exist yet ends the
    // loop at once and gives an empty list, not an error.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const fs::path& path = it->path();
      if (path.extension() != kSnapshotSuffix) continue;
      const std::string name = path.stem().string();
      if (!IsValidSnapshotName(name)) continue;
      // The 64 spare bytes cover the 7-byte magic and the newline after the description, so
      // whatever SaveSnapshot can write fits. Files that cannot be read or parsed are left out
      // without failing the list.
      auto bytes = ReadWhole(path, kMaxSnapshotBytes + kMaxDescriptionLength + 64);
      if (!bytes) continue;
      auto parsed = Parse(*bytes);
      if (!parsed) continue;
      const auto written = fs::last_write_time(path, ec);
      // The file clock may count from another epoch than Unix time, so it is converted before the
      // seconds are taken.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
          std::chrono::file_clock::to_sys(written).time_since_epoch());
      list.push_back({name, parsed->first, static_cast<int64_t>(seconds.count())});
    }
    // Newest first; files of the same second go by name in descending order, "b" before "a", so
    // the order does not depend on the directory walk.
    std::sort(list.begin(), list.end(), [](const SnapshotInfo& a, const SnapshotInfo& b) {
      return a.modifiedUnixSeconds != b.modifiedUnixSeconds ? a.modifiedUnixSeconds > b.modifiedUnixSeconds
                                                            : a.name > b.name;
    });
    done(std::move(list));
  }

  // Lays the file out as magic, one description line, then the raw data. Parse relies on exactly
  // this order.
  void SaveSnapshot(std::string_view name, std::string_view bytes, std::string_view description, Done done) override {
    if (!signedIn_) return done(Error{kSignedOut});
    if (!IsValidSnapshotName(name)) return done(NameError(name));
    if (bytes.size() > kMaxSnapshotBytes) return done(Error{"the snapshot is too large"});
    std::string text(kSnapshotMagic);
    std::string line(description.substr(0, kMaxDescriptionLength));
    // Parse ends the description at the first newline, so one inside it would push the rest into
    // the data. The data itself may hold newlines.
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    text += line;
    text += '\n';
    text += bytes;
    done(WriteAtomically(PathOf(name), text));
  }

  void LoadSnapshot(std::string_view name, std::function<void(Result<std::string>)> done) override {
    if (!signedIn_) return done(Error{kSignedOut});
    if (!IsValidSnapshotName(name)) return done(NameError(name));
    // The largest file SaveSnapshot can produce: 1048576 + 256 + 7 + 1 = 1048840 bytes.
    auto bytes = ReadWhole(PathOf(name), kMaxSnapshotBytes + kMaxDescriptionLength + kSnapshotMagic.size() + 1);
    if (!bytes) return done(bytes.error());
    auto parsed = Parse(*bytes);
    if (!parsed) return done(parsed.error());
    done(std::move(parsed->second));
  }

  void DeleteSnapshot(std::string_view name, Done done) override {
    if (!signedIn_) return done(Error{kSignedOut});
    if (!IsValidSnapshotName(name)) return done(NameError(name));
    std::error_code ec;
    // remove also returns false without an error when the file was not there, hence the two
    // messages.
    if (!fs::remove(PathOf(name), ec)) return done(Error{ec ? ec.message() : "no such snapshot"});
    done(Ok());
  }

  Result<void> UnlockAchievement(std::string_view id) override {
    if (!signedIn_) return Error{kSignedOut};
    if (!IsValidSnapshotName(id)) return NameError(id);
    auto book = ReadBook();
    book.achievements.insert(std::string(id));
    return WriteBook(book);
  }

  Result<void> PostScore(std::string_view board, int64_t score) override {
    if (!signedIn_) return Error{kSignedOut};
    if (!IsValidSnapshotName(board)) return NameError(board);
    auto book = ReadBook();
    // emplace leaves an existing entry alone, so a board's first score is stored even if negative.
    // After that the larger wins: 300 posted over 500 keeps 500.
    auto [it, added] = book.scores.emplace(std::string(board), score);
    if (!added) it->second = std::max(it->second, score);
    return WriteBook(book);
  }

  Result<std::vector<std::string>> Achievements() const override {
    if (!signedIn_) return Error{kSignedOut};
    const auto book = ReadBook();
    return std::vector<std::string>(book.achievements.begin(), book.achievements.end());
  }

  Result<int64_t> BestScore(std::string_view board) const override {
    if (!signedIn_) return Error{kSignedOut};
    const auto book = ReadBook();
    const auto it = book.scores.find(std::string(board));
    if (it == book.scores.end()) return Error{"no score on this board"};
    return it->second;
  }

 private:
  static constexpr const char* kSignedOut = "not signed in";

  struct Book {
    std::map<std::string, int64_t> scores;
    std::set<std::string> achievements;
  };

  // Callers must have passed the name through IsValidSnapshotName; nothing is checked here.
  fs::path PathOf(std::string_view name) const { return folder_ / (std::string(name) + std::string(kSnapshotSuffix)); }

  // Description and data of a snapshot file.
  static Result<std::pair<std::string, std::string>> Parse(const std::string& bytes) {
    if (!std::string_view(bytes).starts_with(kSnapshotMagic)) return Error{"the snapshot file is damaged"};
    // For "LSNAP1\nhi\nDATA" the search starts at 7 and finds 9, giving the description "hi" and
    // the data from 10 on. An empty description or empty data is valid.
    const size_t end = bytes.find('\n', kSnapshotMagic.size());
    if (end == std::string::npos) return Error{"the snapshot file is damaged"};
    return std::pair{bytes.substr(kSnapshotMagic.size(), end - kSnapshotMagic.size()), bytes.substr(end + 1)};
  }

  // Unreadable lines are skipped: the book only ever adds up.
  Book ReadBook() const {
    Book book;
    auto text = ReadWhole(folder_ / "services.txt", 256 * 1024);
    // A missing file counts as an empty book, which is how the first achievement or score gets
    // started.
    if (!text) return book;
    std::istringstream in(*text);
    std::string kind, name;
    while (in >> kind >> name) {
      if (kind == "a" && IsValidSnapshotName(name)) {
        book.achievements.insert(name);
      } else if (kind == "s") {
        long long score = 0;
        if (!(in >> score)) break;
        // The number has already been taken from the stream, so refusing the name still leaves the
        // next read at a kind. If a board appears twice, the later line wins.
        if (IsValidSnapshotName(name)) book.scores[name] = score;
      }
    }
    return book;
  }

  // Writes one entry per line with single spaces, the form ReadBook splits on. The set and map are
  // sorted, so the same book gives the same text.
  Result<void> WriteBook(const Book& book) const {
    std::string text;
    for (const std::string& a : book.achievements) text += "a " + a + "\n";
    for (const auto& [board, score] : book.scores) text += "s " + board + " " + std::to_string(score) + "\n";
    return WriteAtomically(folder_ / "services.txt", text);
  }

  fs::path folder_;
  std::string displayName_;
  bool signedIn_ = false;
};

// Stays signed out whatever is called. Its callbacks are invoked without a check for empty, so
// callers must pass a real one, even to SignIn.
class FailingGameService final : public GameService {
 public:
  FailingGameService(std::string displayName, std::string reason)
      : displayName_(std::move(displayName)), reason_(std::move(reason)) {}
  std::string DisplayName() const override { return displayName_; }
  void SignIn(bool, Done done) override { done(Error{reason_}); }
  void SignOut() override {}
  bool IsSignedIn() const override { return false; }
  std::string PlayerName() const override { return {}; }
  void ListSnapshots(std::function<void(Result<std::vector<SnapshotInfo>>)> done) override { done(Error{reason_}); }
  void SaveSnapshot(std::string_view, std::string_view, std::string_view, Done done) override { done(Error{reason_}); }
  void LoadSnapshot(std::string_view, std::function<void(Result<std::string>)> done) override { done(Error{reason_}); }
  void DeleteSnapshot(std::string_view, Done done) override { done(Error{reason_}); }
  Result<void> UnlockAchievement(std::string_view) override { return Error{reason_}; }
  Result<void> PostScore(std::string_view, int64_t) override { return Error{reason_}; }
  Result<std::vector<std::string>> Achievements() const override { return Error{reason_}; }
  Result<int64_t> BestScore(std::string_view) const override { return Error{reason_}; }

 private:
  std::string displayName_, reason_;
};

}  // namespace

// Touches no files: the folder is created by the first write.
std::unique_ptr<GameService> CreateLocalGameService(fs::path folder, std::string displayName) {
  return std::make_unique<LocalGameService>(std::move(folder), std::move(displayName));
}

std::unique_ptr<GameService> CreateFailingGameService(std::string displayName, std::string reason) {
  return std::make_unique<FailingGameService>(std::move(displayName), std::move(reason));
}

}  // namespace ls::engine
