#include "conversions/conversion_in_pieces.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace ver4conv {
namespace {

// Large enough that a piece's start costs little against its records, small enough that the
// pieces in flight hold a few MB.
constexpr int64_t kUsualPieceSize = 128 * 1024;

int64_t PieceSize(const ConversionContext& ctx) {
  return ctx.piece_size > 0 ? ctx.piece_size : kUsualPieceSize;
}

struct Piece {
  // The read positions of its first record and of the record after its last.
  int64_t start = 0;
  int64_t end = 0;
  int records_before = 0;
  int records = 0;
  bool held = false;  // counted in the run's room for pieces
  enum class State { kWaiting, kConverting, kDone } state = State::kWaiting;
  // Converted without a failure and exactly as one pass would have converted it.
  bool as_one_pass = false;
  std::vector<std::string> outputs;  // the lines of each output
  std::vector<std::string> notices;
};

// A file being converted in pieces: what its pieces need, and the pieces not yet written. Shared
// with the jobs offered to the spare threads, which may outlive the conversion.
class PiecedFile {
 public:
  PiecedFile(const ConversionContext& whole, int field_count,
             const std::vector<std::string>& output_names, const RecordConverter& convert)
      : whole_(whole), field_count_(field_count), output_names_(output_names), convert_(convert) {}

  // Takes the first piece that waits and converts it on the calling thread; false when none
  // waits.
  bool ConvertOneWaiting() {
    Piece* piece = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (closed_) return false;
      for (const std::unique_ptr<Piece>& p : pieces_) {
        if (p->state != Piece::State::kWaiting) continue;
        piece = p.get();
        break;
      }
      if (!piece) return false;
      piece->state = Piece::State::kConverting;
      ++converting_;
    }
    Convert(*piece);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      piece->state = Piece::State::kDone;
      --converting_;
    }
    changed_.notify_all();
    return true;
  }

  // Converts the records that `scanner` reads from where it stands, up to the first that begins
  // `piece_size` bytes or more after it or to the end (`*ended` then true), into `piece`, which
  // is then done: when no thread waits for work, reading the records once beats passing over
  // them first for another thread to read.
  void ConvertOnScanner(Piece& piece, SourceReader& scanner, int64_t piece_size, bool* ended) {
    try {
      ConvertRecords(piece, &scanner, piece_size, ended);
    } catch (const std::bad_alloc&) {
      piece.as_one_pass = false;
      piece.outputs.clear();
      piece.notices.clear();
    }
    piece.state = Piece::State::kDone;
  }

  // Whether another thread converts a piece of the file at this moment: the conversion's own
  // thread converts the pieces it finds itself only through ConvertOnScanner.
  bool HelpedWith() {
    std::lock_guard<std::mutex> lock(mutex_);
    return converting_ > 0;
  }

  // Only the conversion's own thread adds, takes and waits for pieces.
  void Add(std::unique_ptr<Piece> piece) {
    std::lock_guard<std::mutex> lock(mutex_);
    pieces_.push_back(std::move(piece));
  }
  size_t InFlight() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pieces_.size();
  }
  // The first piece once it is done; null when it is not, or when none is left.
  std::unique_ptr<Piece> TakeFirstDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pieces_.empty() || pieces_.front()->state != Piece::State::kDone) return nullptr;
    std::unique_ptr<Piece> first = std::move(pieces_.front());
    pieces_.pop_front();
    return first;
  }
  // Waits until the first piece is done, or none is converting.
  void WaitForFirst() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] {
      return pieces_.empty() || pieces_.front()->state == Piece::State::kDone || converting_ == 0;
    });
  }
  // No piece starts from now on; returns once none is converting, as the pieces use what the
  // conversion's caller holds. Gives the number of the pieces dropped unwritten that were held in
  // the run's room.
  int Close() {
    std::unique_lock<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.wait(lock, [&] { return converting_ == 0; });
    int held = 0;
    for (const std::unique_ptr<Piece>& piece : pieces_) held += piece->held ? 1 : 0;
    pieces_.clear();
    return held;
  }

 private:
  void Convert(Piece& piece) {
    try {
      ConvertRecords(piece, nullptr, 0, nullptr);
    } catch (const std::bad_alloc&) {
      // The one pass that follows reports it, naming the file.
      piece.as_one_pass = false;
      piece.outputs.clear();
      piece.notices.clear();
    }
  }

  // The records of `piece` as the scanner found them, read by a reader of the piece's own; or,
  // with `on_scanner`, as ConvertOnScanner reads them.
  void ConvertRecords(Piece& piece, SourceReader* on_scanner, int64_t piece_size, bool* ended) {
    ConversionContext c(whole_.fs, whole_.target_folder, whole_.dictionaries);
    c.old_pattern_folder = whole_.old_pattern_folder;
    c.system_folder = whole_.system_folder;
    c.dictionary_memo = whole_.dictionary_memo;
    c.source_name = whole_.source_name;
    // What one pass has taken by the piece's first record, for a conversion that takes one line
    // number per record; checked below.
    c.line_counter = piece.records_before;
    c.record_number = piece.records_before;
    Status s;
    // The scanner's file is read here and handed back however this is left.
    struct HandedBack {
      ~HandedBack() {
        if (scanner) reader.HandBackReadingTo(*scanner);
      }
      SourceReader* scanner;
      SourceReader& reader;
    } handed_back{on_scanner, c.reader};
    if (on_scanner)
      c.reader.TakeReadingOf(*on_scanner);
    else
      s = c.reader.OpenSourcePieceOf(whole_.reader, piece.start, piece.records_before);
    piece.outputs.resize(output_names_.size());
    Outputs outputs;
    for (size_t i = 0; i < output_names_.size(); ++i)
      outputs.push_back(LineWriter::InMemory(output_names_[i], &piece.outputs[i]));
    int read = 0;
    for (; s.ok() && (on_scanner ? c.reader.SourcePosition() - piece.start < piece_size
                                 : read < piece.records);
         ++read) {
      c.reader.ReadSourceRecord(field_count_, 2);
      if (c.reader.RecordMark(2) == SourceEndMark) {
        if (ended) *ended = true;
        break;
      }
      ++c.record_number;
      s = convert_(c, outputs);
    }
    if (on_scanner) {
      piece.records = read;
      piece.end = c.reader.SourcePosition();
    }
    const bool ends_where_found = c.reader.SourcePosition() == piece.end;
    // A failed read of the scanner's file, or a record of it that is no Shift-JIS text, ends
    // its records and fails its close.
    Status closed = on_scanner ? Status::Ok() : c.reader.CloseSourceChannel();
    for (std::unique_ptr<LineWriter>& out : outputs) (void)out->Close();  // never fails
    piece.as_one_pass = s.ok() && closed.ok() && read == piece.records && ends_where_found &&
                        c.line_counter == piece.records_before + piece.records;
    piece.notices = std::move(c.notices);
  }

  const ConversionContext& whole_;
  const int field_count_;
  const std::vector<std::string>& output_names_;
  const RecordConverter& convert_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Piece>> pieces_;
  int converting_ = 0;
  bool closed_ = false;
};

// The outputs of the file, written piece after piece; the first failure of each is kept for its
// close, as a LineWriter keeps it.
class OutputFiles {
 public:
  Status Open(ConversionContext& ctx, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      std::unique_ptr<WritableFile> file;
      Status s = ctx.fs.NewWritableFile(ctx.PathOf(name), &file);
      if (!s.ok()) return s;
      files_.push_back(std::move(file));
      statuses_.emplace_back();
    }
    return Status::Ok();
  }
  void Append(const std::vector<std::string>& bytes) {
    for (size_t i = 0; i < files_.size(); ++i)
      if (statuses_[i].ok() && !bytes[i].empty()) statuses_[i] = files_[i]->Append(bytes[i]);
  }
  Status CloseAll() {
    Status first;
    for (size_t i = 0; i < files_.size(); ++i) {
      Status s = files_[i]->Close();
      if (statuses_[i].ok()) statuses_[i] = s;
      if (first.ok()) first = statuses_[i];
    }
    files_.clear();
    return first;
  }
  ~OutputFiles() {
    for (std::unique_ptr<WritableFile>& file : files_) (void)file->Close();
  }

 private:
  std::vector<std::unique_ptr<WritableFile>> files_;
  std::vector<Status> statuses_;
};

// The threads a conversion starts for its pieces when the run lends it none.
class OwnHelpers {
 public:
  explicit OwnHelpers(ConversionContext& ctx) : own_(PiecesHeldFor(ctx.threads)) {
    if (ctx.spare_threads) {
      spare_ = ctx.spare_threads;
      return;
    }
    spare_ = &own_;
    for (int t = 1; t < ctx.threads; ++t) {
      // A thread the system will not give leaves its share to the others.
      try {
        threads_.emplace_back([this] { own_.Serve(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  ~OwnHelpers() {
    own_.Close();
    for (std::thread& thread : threads_) thread.join();
  }
  SpareThreads& spare() { return *spare_; }

 private:
  SpareThreads own_;
  SpareThreads* spare_;
  std::vector<std::thread> threads_;
};

}  // namespace

bool WorthPiecesAtLength(const ConversionContext& ctx, int64_t length) {
  return length >= 2 * PieceSize(ctx);
}

bool WorthPieces(const ConversionContext& ctx) {
  const TextInput* input = ctx.reader.SourceChannel();
  return ctx.threads > 1 && ctx.fs.SafeForThreads() && input &&
         WorthPiecesAtLength(ctx, input->Length());
}

void ConvertInPieces(ConversionContext& ctx, int field_count,
                     const std::vector<std::string>& output_names, const RecordConverter& convert,
                     bool* done) {
  *done = false;
  SourceReader& scanner = ctx.reader;
  OutputFiles outputs;
  if (!outputs.Open(ctx, output_names).ok()) {
    (void)scanner.CloseSourceChannel();
    return;
  }
  const int64_t piece_size = PieceSize(ctx);
  // Beyond its first, a piece is held only in the room that the run leaves for all its files'
  // pieces together.
  const size_t most_in_flight = static_cast<size_t>(PiecesHeldFor(ctx.threads));
  auto file = std::make_shared<PiecedFile>(ctx, field_count, output_names, convert);
  std::vector<std::string> notices;
  int records = 0;
  bool scanned_all = false;
  bool as_one_pass = true;
  {
    OwnHelpers helpers(ctx);
    // However this block is left (memory that runs out here throws), no piece may go on using
    // what this function holds.
    struct ClosedOnLeaving {
      ~ClosedOnLeaving() {
        for (int held = file.Close(); held > 0; --held) spare.GiveBackPiece();
      }
      PiecedFile& file;
      SpareThreads& spare;
    } closed_on_leaving{*file, helpers.spare()};
    while (as_one_pass) {
      if (std::unique_ptr<Piece> first = file->TakeFirstDone()) {
        if (first->held) helpers.spare().GiveBackPiece();
        as_one_pass = first->as_one_pass;
        if (!as_one_pass) break;
        outputs.Append(first->outputs);
        notices.insert(notices.end(), std::make_move_iterator(first->notices.begin()),
                       std::make_move_iterator(first->notices.end()));
        continue;
      }
      const size_t in_flight = file->InFlight();
      // Found ahead only for a thread that waits for work, or to keep those that help with this
      // file busy; otherwise the records are converted here as they are read.
      const bool for_a_helper = !scanned_all && (file->HelpedWith() || helpers.spare().Idle() > 0);
      bool held = false;
      if (!scanned_all && (in_flight == 0 ||
                           (in_flight < most_in_flight && (held = helpers.spare().HoldPiece())))) {
        auto piece = std::make_unique<Piece>();
        piece->held = held;
        piece->start = scanner.SourcePosition();
        piece->records_before = records;
        if (for_a_helper) {
          while (scanner.SourcePosition() - piece->start < piece_size) {
            if (!scanner.SkipSourceRecord(field_count)) {
              scanned_all = true;
              break;
            }
            ++piece->records;
          }
          piece->end = scanner.SourcePosition();
        } else {
          file->ConvertOnScanner(*piece, scanner, piece_size, &scanned_all);
        }
        records += piece->records;
        if (piece->records > 0) {
          file->Add(std::move(piece));
          if (for_a_helper) helpers.spare().Offer([file] { file->ConvertOneWaiting(); });
        } else if (held) {
          helpers.spare().GiveBackPiece();
        }
        continue;
      }
      if (file->ConvertOneWaiting()) continue;
      if (scanned_all && file->InFlight() == 0) break;
      file->WaitForFirst();
    }
  }
  Status scanned = scanner.CloseSourceChannel();
  Status closed = outputs.CloseAll();
  if (!as_one_pass || !scanned.ok() || !closed.ok()) return;
  ctx.reader.SetRecordMark(2, SourceEndMark);
  ctx.record_number = records;
  ctx.line_counter = records;
  ctx.notices.insert(ctx.notices.end(), std::make_move_iterator(notices.begin()),
                     std::make_move_iterator(notices.end()));
  *done = true;
}

}  // namespace ver4conv
