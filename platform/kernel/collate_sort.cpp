// The collation sort: a most-significant-byte radix sort over collation keys that are never built.
//
// The sort's key of a text of len bytes is the primary rank of each of its bytes, a 0, then its
// case, eight bytes to a key byte: one bit per byte, set for a lower case letter. Past its end
// the key reads 0. It orders texts as CollationKey does: texts with the same primary part have
// the same length and their letters at the same places, so the first bit that differs is the
// first letter that differs in case, and the text with the upper case letter comes first.
//
// The sort fetches four key bytes of every text of a group into the items' data, splits the group
// by one of those bytes at a time into 256 buckets (through spare room, or in place for the
// largest groups) and goes on into every bucket with the next byte, fetching the next four when
// they are used up. A group whose texts all agree on four bytes has its whole shared beginning
// measured in one more pass, eight bytes at a time, and goes on after it, so a long shared
// beginning costs no more than short names do, and never a comparison of the whole beginning
// for every pair. Groups of a few dozen items are finished by comparisons that start where the
// group's texts begin to differ.
//
// A large list is sorted by several threads: the buckets of a split are groups of their own, so
// a thread hands the large ones to whichever thread is free and goes on with the largest; the
// fetch, the measure of a shared beginning and the split of a large group are made by all of
// them in parts. The order does not depend on which thread sorts what.
#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "kernel/collate.h"
#include "kernel/kernel.h"

namespace plat::kernel {
namespace {

// A group's length while its texts agree on less than their whole primary part (every text of
// the group is then at least as long as the bytes they agree on).
constexpr size_t kUnknown = SIZE_MAX;

// Groups of up to this many items are sorted by insertion; up to kMedium by comparison of the
// fetched key bytes; larger ones are split by radix.
constexpr size_t kSmall = 16;
constexpr size_t kMedium = 64;
// The most spare room a thread splits through: a group that fits in a processor's cache is
// split in place about as fast.
constexpr size_t kMostSpare = 4096;

// Lists of kParallelFrom texts and more are sorted by several threads, up to kMostThreads, one
// for every kPerThread texts; buckets of kShareFrom items and more go to whichever thread is
// free. (Starting a thread costs some tens of microseconds, a group of a thousand names about a
// hundred.)
constexpr size_t kParallelFrom = 32768;
constexpr size_t kPerThread = 16384;
constexpr size_t kMostThreads = 8;
constexpr size_t kShareFrom = 1024;
// Passes over groups of kPassFrom items and more are made by all the threads, in parts of
// about kPartItems (at least two a thread), so that a thread the host holds up in the middle of
// a part delays the pass by little.
constexpr size_t kPassFrom = 65536;
constexpr size_t kPartItems = 16384;

unsigned char Byte(const char* s, size_t i) { return static_cast<unsigned char>(s[i]); }

// Key bytes past the primary part and its 0.
size_t CaseBytes(size_t len) { return (len + 7) / 8; }

uint8_t KeyByte(const char* s, size_t len, size_t i) {
    if (i < len) return kPrimaryRank[Byte(s, i)];
    if (i == len || i > len + CaseBytes(len)) return 0;
    uint8_t bits = 0;
    for (size_t at = (i - len - 1) * 8, k = 0; k < 8; ++k, ++at)
        bits = uint8_t(bits << 1 | (at < len && IsLower(Byte(s, at))));
    return bits;
}

uint32_t KeyWord(const char* s, size_t len, size_t at) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = word << 8 | KeyByte(s, len, at + k);
    return word;
}

// Key bytes at..at+3 of a text that is at least at bytes long; no byte past its end is read.
uint32_t PrimaryWord(const char* s, size_t at) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s) + at;
    if (p[0] && p[1] && p[2] && p[3]) {
        return uint32_t(kPrimaryRank[p[0]]) << 24 | uint32_t(kPrimaryRank[p[1]]) << 16 |
               uint32_t(kPrimaryRank[p[2]]) << 8 | kPrimaryRank[p[3]];
    }
    size_t len = at;
    while (s[len]) ++len;  // the text ends within these four bytes
    return KeyWord(s, len, at);
}

// Compares the case of two texts of length len with the same primary part, from byte k on.
int CompareCase(const char* s, const char* t, size_t k, size_t len) {
    for (; k < len; ++k)
        if (s[k] != t[k]) return IsUpper(Byte(s, k)) ? -1 : 1;
    return 0;
}

// Room for items beside the items being sorted, made once for all the threads of a sort (so
// that no helper thread allocates memory of its own): each thread splits through its own slice.
struct SpareRoom {
    explicit SpareRoom(size_t n) : size(n) {
        if (n) items = static_cast<TextItem*>(AllocateMemory(n * sizeof(TextItem)));
    }
    ~SpareRoom() { FreeMemory(items, size * sizeof(TextItem)); }
    SpareRoom(const SpareRoom&) = delete;
    SpareRoom& operator=(const SpareRoom&) = delete;

    size_t size = 0;
    TextItem* items = nullptr;
};

// One thread's slice of the spare room.
struct Spare {
    TextItem* items;
    size_t size;
};

// A group that one thread sorts while others sort other groups.
struct Group {
    TextItem* e;
    size_t n, depth, len;
    bool loaded;
    int byte;
};

// A pass over a large group made by several threads, each taking the next part until none is
// left: the thread that starts it takes parts too, so it never waits for a thread that is busy
// elsewhere, only for the parts already taken to be done. The other threads are asked to join
// it by tickets; the pass lasts until every ticket has been used or taken back.
class Pass {
public:
    explicit Pass(size_t parts) : parts_(parts) {}
    virtual ~Pass() = default;

    // Makes parts while any are left.
    void Join() {
        size_t done = 0;
        for (size_t part; (part = next_.fetch_add(1)) < parts_; ++done) Make(part);
        if (done == 0) return;
        std::lock_guard<std::mutex> hold(lock_);
        done_ += done;
        if (Over()) over_.notify_all();
    }
    void Ticketed(size_t tickets) {
        std::lock_guard<std::mutex> hold(lock_);
        tickets_ += tickets;
    }
    // A ticket has been used (or taken back): this pass is not joined through it any more.
    void Returned(size_t tickets) {
        std::lock_guard<std::mutex> hold(lock_);
        tickets_ -= tickets;
        if (Over()) over_.notify_all();
    }
    void WaitUntilOver() {
        std::unique_lock<std::mutex> hold(lock_);
        over_.wait(hold, [this] { return Over(); });
    }

protected:
    virtual void Make(size_t part) = 0;
    const size_t parts_;

private:
    bool Over() const { return done_ == parts_ && tickets_ == 0; }

    std::atomic<size_t> next_{0};
    std::mutex lock_;
    std::condition_variable over_;
    size_t done_ = 0;     // parts made
    size_t tickets_ = 0;  // tickets given and not yet returned
};

// The work of a sort shared by its threads: a thread that splits a large group hands its large
// buckets over here, and a pass over a large group asks the other threads to join it. Every
// thread takes work from here until none is left and none is being done (work being done may
// still hand over more).
class SharedGroups {
public:
    // Room is made for the work that a sort of count items hands over at once, as a rule, so
    // that no helper thread allocates memory of its own.
    SharedGroups(size_t threads, size_t count) : threads_(threads) {
        waiting_.reserve(count / kShareFrom + 4 * threads);
    }
    size_t Threads() const { return threads_; }

    void Give(const Group& group) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            waiting_.push_back(Work{group, nullptr});
            ++unfinished_;
        }
        changed_.notify_one();
    }
    // Makes pass with whichever other threads are free to join it.
    void Make(Pass* pass) {
        const size_t tickets = threads_ - 1;
        pass->Ticketed(tickets);
        {
            std::lock_guard<std::mutex> hold(lock_);
            for (size_t i = 0; i < tickets; ++i) waiting_.push_back(Work{{}, pass});
            unfinished_ += tickets;
        }
        changed_.notify_all();
        pass->Join();
        // The tickets nobody took are taken back: the pass is made.
        size_t back = 0;
        {
            std::lock_guard<std::mutex> hold(lock_);
            back = size_t(std::erase_if(waiting_, [pass](const Work& w) { return w.pass == pass; }));
            unfinished_ -= back;
        }
        pass->Returned(back);
        pass->WaitUntilOver();
    }
    // Waits for work and does it (sort, with sort(group), or join a pass); false when the whole
    // sort is done.
    template <class SortGroup>
    bool DoNext(SortGroup sort) {
        Work work;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return !waiting_.empty() || unfinished_ == 0; });
            if (waiting_.empty()) return false;
            work = waiting_.back();
            waiting_.pop_back();
        }
        if (work.pass) {
            work.pass->Join();
            work.pass->Returned(1);
        } else {
            sort(work.group);
        }
        bool done;
        {
            std::lock_guard<std::mutex> hold(lock_);
            done = --unfinished_ == 0;
        }
        if (done) changed_.notify_all();
        return true;
    }

private:
    struct Work {
        Group group;
        Pass* pass;  // a pass to join, else a group to sort
    };
    const size_t threads_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Work> waiting_;
    size_t unfinished_ = 0;  // work given and not yet done
};

class Sorter {
public:
    // Groups up to spare items large are split through spare room, larger ones in place. With
    // shared, buckets of kShareFrom items and more are handed over to the sort's other threads.
    Sorter(const TextStore& store, Spare spare, SharedGroups* shared = nullptr)
        : store_(store), spare_(spare), shared_(shared) {}

    // Sorts a group whose keys agree on their first depth bytes (and, when loaded, on `byte`
    // more). len is the texts' length once the group agrees on all of their primary part, else
    // kUnknown. When loaded, every item's data holds its key bytes depth..depth+3.
    void Sort(TextItem* e, size_t n, size_t depth, size_t len, bool loaded, int byte);

private:
    const char* Text(const TextItem& item) const { return store_.CStr(item.ref); }
    size_t PartsOf(size_t n) const { return std::max(shared_->Threads() * 2, n / kPartItems); }
    uint32_t Load(TextItem* e, size_t n, size_t depth, size_t len) const;
    uint32_t LoadPart(TextItem* e, size_t n, size_t depth, size_t len, uint32_t first) const;
    size_t CommonUntil(TextItem* e, size_t n, size_t from) const;
    size_t CommonPart(const unsigned char* first, TextItem* e, size_t n, size_t from, size_t end) const;
    size_t LengthAfter(const TextItem& first, size_t depth, size_t len) const;
    int CompareFrom(const char* s, const char* t, size_t depth, size_t from, size_t len) const;
    void Insertion(TextItem* e, size_t n, size_t depth, size_t len, bool loaded) const;
    bool ByLoadedWords(TextItem* e, size_t n, size_t depth, size_t len);
    void SplitByByte(TextItem*& e, size_t& n, size_t depth, size_t len, int byte);
    void PlaceInParts(TextItem* e, size_t n, int shift, const uint32_t* start, uint32_t* next) const;

    const TextStore& store_;
    const Spare spare_;
    SharedGroups* shared_;
};

// Fetches key bytes depth..depth+3 of every item. Returns the bits in which any item's differ
// from the first item's: 0 when they are the same for all. A large group is fetched in parts by
// the sort's threads.
uint32_t Sorter::Load(TextItem* e, size_t n, size_t depth, size_t len) const {
    const char* s = Text(e[0]);
    const uint32_t first = len == kUnknown ? PrimaryWord(s, depth) : KeyWord(s, len, depth);
    if (!shared_ || n < kPassFrom) return LoadPart(e, n, depth, len, first);
    struct LoadPass : Pass {
        LoadPass(const Sorter& sorter, TextItem* e, size_t n, size_t depth, size_t len, uint32_t first)
            : Pass(sorter.PartsOf(n)), sorter(sorter), e(e), n(n), depth(depth), len(len), first(first) {}
        void Make(size_t part) override {
            const size_t begin = n * part / parts_, end = n * (part + 1) / parts_;
            differ.fetch_or(sorter.LoadPart(e + begin, end - begin, depth, len, first));
        }
        const Sorter& sorter;
        TextItem* e;
        size_t n, depth, len;
        uint32_t first;
        std::atomic<uint32_t> differ{0};
    } pass(*this, e, n, depth, len, first);
    shared_->Make(&pass);
    return pass.differ.load();
}

// Fetches key bytes depth..depth+3 of every item of a part of a group whose first item's are
// first. Returns the bits in which any item's differ from first.
uint32_t Sorter::LoadPart(TextItem* e, size_t n, size_t depth, size_t len, uint32_t first) const {
    // The texts of a group lie anywhere in their blocks: fetching some items ahead hides most of
    // the cache misses.
    constexpr size_t kAhead = 16;
    uint32_t differ = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(Text(e[i + kAhead]) + depth);
        const char* s = Text(e[i]);
        e[i].data = len == kUnknown ? PrimaryWord(s, depth) : KeyWord(s, len, depth);
        differ |= e[i].data ^ first;
    }
    return differ;
}

// Eight bytes of a text from s on (the text store's slack lets a read run past a text's end).
uint64_t Word(const unsigned char* s) {
    uint64_t word;
    std::memcpy(&word, s, sizeof word);
    return word;
}

// The word with its letters A to Z made lower case: two words fold to the same word exactly when
// every byte of one has the primary rank of the same byte of the other.
uint64_t Folded(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    const uint64_t low = word & ~kHigh;  // each byte's seven low bits, so that no sum carries over
    const uint64_t fromA = low + (0x80 - 'A') * kOnes;      // high bit: at least 'A'
    const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;  // high bit: beyond 'Z'
    const uint64_t upper = (fromA & ~pastZ) & ~word & kHigh;  // 'A'..'Z' (and no byte above 127)
    return word | upper >> 2;
}

// The first byte at or after `from` where the group's texts differ in their primary part, or
// where the first text ends: one pass over the group, each text compared with the first only as
// far as the agreement found so far, so a long shared beginning is measured once instead of a
// pass per four bytes. The group agrees on every byte before `from`, and no text ends there. A
// large group is measured in parts by the sort's threads.
size_t Sorter::CommonUntil(TextItem* e, size_t n, size_t from) const {
    const auto* first = reinterpret_cast<const unsigned char*>(Text(e[0]));
    size_t end = from;
    while (first[end]) ++end;
    if (!shared_ || n < kPassFrom) return CommonPart(first, e + 1, n - 1, from, end);
    struct CommonPass : Pass {
        CommonPass(const Sorter& sorter, const unsigned char* first, TextItem* e, size_t n, size_t from,
                   size_t end)
            : Pass(sorter.PartsOf(n)), sorter(sorter), first(first), e(e), n(n), from(from), end(end) {}
        void Make(size_t part) override {
            const size_t begin = n * part / parts_, stop = n * (part + 1) / parts_;
            // Each part starts from the agreement found so far by the parts done.
            size_t found = sorter.CommonPart(first, e + begin, stop - begin, from, end.load());
            for (size_t known = end.load(); found < known && !end.compare_exchange_weak(known, found);) {
            }
        }
        const Sorter& sorter;
        const unsigned char* first;
        TextItem* e;
        size_t n, from;
        std::atomic<size_t> end;
    } pass(*this, first, e, n, from, end);
    shared_->Make(&pass);
    return pass.end.load();
}

// The agreement of the texts of e[0..n) with first from `from` on, as CommonUntil measures it,
// up to end at most.
size_t Sorter::CommonPart(const unsigned char* first, TextItem* e, size_t n, size_t from, size_t end) const {
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < n && end > from; ++i) {
        if (i + kAhead < n) __builtin_prefetch(Text(e[i + kAhead]) + from);
        const auto* s = reinterpret_cast<const unsigned char*>(Text(e[i]));
        size_t p = from;
        // A word at a time while the first text goes on: a text that agrees with it on a whole
        // word has no end in it, and one that differs is read at most to its slack.
        for (; p + 8 <= end; p += 8) {
            const uint64_t a = Word(first + p), b = Word(s + p);
            if (a == b) continue;
            const uint64_t differ = Folded(a) ^ Folded(b);
            if (!differ) continue;
            // The first byte in memory is the lowest of a little-endian word, the highest of a
            // big-endian one.
            const int bit = std::endian::native == std::endian::little ? __builtin_ctzll(differ)
                                                                         : __builtin_clzll(differ);
            p += size_t(bit) / 8;
            break;
        }
        // A text's end (rank 1, which no other byte has) stops it where the first goes on.
        while (p < end && (s[p] == first[p] || kPrimaryRank[s[p]] == kPrimaryRank[first[p]])) ++p;
        end = p;
    }
    return end;
}

// The group's length once it agrees on key bytes up to depth + 4: found in its first text when
// the texts end within those bytes.
size_t Sorter::LengthAfter(const TextItem& first, size_t depth, size_t len) const {
    if (len != kUnknown) return len;
    const char* s = Text(first);
    for (size_t p = depth; p < depth + 4; ++p)
        if (!s[p]) return p;
    return kUnknown;
}

// Compares two texts of a group from key byte `from` on; their keys agree before it.
int Sorter::CompareFrom(const char* s, const char* t, size_t depth, size_t from, size_t len) const {
    if (len == kUnknown) {
        for (size_t p = depth; p < from; ++p) {
            if (!s[p]) {
                len = p;
                break;
            }
        }
    }
    if (len != kUnknown) return CompareCase(s, t, (from - len - 1) * 8, len);
    for (size_t i = from;; ++i) {
        const unsigned char a = Byte(s, i), b = Byte(t, i);
        if (a == b) {
            if (!a) return CompareCase(s, t, 0, i);
            continue;
        }
        if (!a) return -1;
        if (!b) return 1;
        if (kPrimaryRank[a] != kPrimaryRank[b]) return kPrimaryRank[a] < kPrimaryRank[b] ? -1 : 1;
    }
}

void Sorter::Insertion(TextItem* e, size_t n, size_t depth, size_t len, bool loaded) const {
    const size_t from = loaded ? depth + 4 : depth;
    auto less = [&](const TextItem& a, const TextItem& b) {
        if (loaded && a.data != b.data) return a.data < b.data;
        return CompareFrom(Text(a), Text(b), depth, from, len) < 0;
    };
    for (size_t i = 1; i < n; ++i) {
        TextItem v = e[i];
        size_t j = i;
        for (; j > 0 && less(v, e[j - 1]); --j) e[j] = e[j - 1];
        e[j] = v;
    }
}

// Sorts a medium group by its loaded key bytes and goes on into each run of equal ones. Returns
// false when the whole group is one run, which then moves on to the next four bytes.
bool Sorter::ByLoadedWords(TextItem* e, size_t n, size_t depth, size_t len) {
    std::sort(e, e + n, [](const TextItem& a, const TextItem& b) { return a.data < b.data; });
    if (e[0].data == e[n - 1].data) return false;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && e[j].data == e[i].data) ++j;
        if (j - i > 1) Sort(e + i, j - i, depth, len, true, 4);
        i = j;
    }
    return true;
}

// Places most items of a large group in their buckets (by the byte at shift, the buckets
// starting at start) with all the threads, and leaves next[k] at the first item of bucket k
// that is not yet its own; the caller places the rest. Each part of the pass has a slice of
// every bucket and places the items of its slices among its slices, leaving an item in a slice
// not its own when its own bucket's slice is full; then each bucket gathers its own items at its
// front. Items in no particular order give each part about its share of every bucket, so few
// are left to place; in any order the result is the same.
void Sorter::PlaceInParts(TextItem* e, size_t n, int shift, const uint32_t* start, uint32_t* next) const {
    struct PlacePass : Pass {
        PlacePass(size_t parts, TextItem* e, int shift, const uint32_t* start)
            : Pass(parts), e(e), shift(shift), start(start) {}
        uint32_t Digit(const TextItem& item) const { return (item.data >> shift) & 0xFF; }
        void Make(size_t part) override {
            uint32_t head[256], end[256];
            for (int k = 0; k < 256; ++k) {
                const uint64_t size = start[k + 1] - start[k];
                head[k] = start[k] + uint32_t(size * part / parts_);
                end[k] = start[k] + uint32_t(size * (part + 1) / parts_);
            }
            for (uint32_t k = 0; k < 256; ++k) {
                while (head[k] < end[k]) {
                    TextItem v = e[head[k]];
                    uint32_t d = Digit(v);
                    while (d != k && head[d] < end[d]) {
                        std::swap(v, e[head[d]++]);
                        d = Digit(v);
                    }
                    e[head[k]++] = v;  // its own, or one whose bucket has no room left in this part
                }
            }
        }
        TextItem* e;
        int shift;
        const uint32_t* start;
    };
    struct GatherPass : PlacePass {
        GatherPass(size_t parts, TextItem* e, int shift, const uint32_t* start, uint32_t* next)
            : PlacePass(parts, e, shift, start), next(next) {}
        void Make(size_t part) override {
            for (uint32_t k = uint32_t(part); k < 256; k += uint32_t(parts_)) {
                uint32_t i = start[k], j = start[k + 1];
                for (;;) {
                    while (i < j && Digit(e[i]) == k) ++i;
                    while (i < j && Digit(e[j - 1]) != k) --j;
                    if (i >= j) break;
                    std::swap(e[i++], e[--j]);
                }
                next[k] = i;
            }
        }
        uint32_t* next;
    };
    PlacePass place(PartsOf(n), e, shift, start);
    shared_->Make(&place);
    GatherPass gather(shared_->Threads() * 4, e, shift, start, next);
    shared_->Make(&gather);
}

// Splits the group by key byte depth + byte, sorts every bucket but the largest, and leaves e
// and n naming the largest, for the caller to go on with.
void Sorter::SplitByByte(TextItem*& e, size_t& n, size_t depth, size_t len, int byte) {
    const int shift = 24 - 8 * byte;
    auto digit = [shift](const TextItem& item) { return (item.data >> shift) & 0xFF; };
    uint32_t count[256] = {};
    for (size_t i = 0; i < n; ++i) ++count[digit(e[i])];
    if (count[digit(e[0])] == n) return;  // the same byte everywhere
    uint32_t start[257];
    start[0] = 0;
    for (int k = 0; k < 256; ++k) start[k + 1] = start[k] + count[k];
    uint32_t next[256];
    std::copy(start, start + 256, next);
    if (n <= spare_.size) {
        // Through the spare room: one pass out, one copy back.
        TextItem* out = spare_.items;
        for (size_t i = 0; i < n; ++i) out[next[digit(e[i])]++] = e[i];
        std::copy(out, out + n, e);
    } else {
        // In place: every item goes straight to its bucket, each swap placing one for good. A
        // large group has most of its items placed by all the threads first.
        if (shared_ && n >= kPassFrom) PlaceInParts(e, n, shift, start, next);
        for (int k = 0; k < 256; ++k) {
            while (next[k] < start[k + 1]) {
                TextItem v = e[next[k]];
                uint32_t d = digit(v);
                while (d != uint32_t(k)) {
                    std::swap(v, e[next[d]++]);
                    d = digit(v);
                }
                e[next[k]++] = v;
            }
        }
    }
    int largest = 0;
    for (int k = 1; k < 256; ++k)
        if (count[k] > count[largest]) largest = k;
    // Every other bucket holds at most half the group, so the recursion stays shallow.
    for (int k = 0; k < 256; ++k) {
        if (k == largest || count[k] < 2) continue;
        if (shared_ && count[k] >= kShareFrom)
            shared_->Give(Group{e + start[k], count[k], depth, len, true, byte + 1});
        else
            Sort(e + start[k], count[k], depth, len, true, byte + 1);
    }
    e += start[largest];
    n = count[largest];
}

void Sorter::Sort(TextItem* e, size_t n, size_t depth, size_t len, bool loaded, int byte) {
    while (n > 1) {
        if (loaded && byte == 4) {
            len = LengthAfter(e[0], depth, len);
            depth += 4;
            loaded = false;
        }
        if (!loaded) {
            // Past the end of their keys the texts are the same.
            if (len != kUnknown && depth > len + CaseBytes(len)) return;
            if (n <= kSmall) return Insertion(e, n, depth, len, false);
            loaded = true;
            // The split starts at the first byte in which the items differ.
            const uint32_t differ = Load(e, n, depth, len);
            if (!differ && LengthAfter(e[0], depth, len) == kUnknown) {
                // The whole group agrees on these four bytes and none of its texts ends in them:
                // it may share a long beginning, which is measured at once.
                depth = CommonUntil(e, n, depth + 4);
                loaded = false;
                continue;
            }
            byte = differ ? __builtin_clz(differ) / 8 : 4;
            continue;
        }
        if (n <= kSmall) return Insertion(e, n, depth, len, true);
        if (n <= kMedium) {
            if (ByLoadedWords(e, n, depth, len)) return;
            byte = 4;
            continue;
        }
        SplitByByte(e, n, depth, len, byte);
        ++byte;
    }
}

// How many threads sort count texts: no more than the processors this process may run on.
size_t ThreadsFor(size_t count) {
    if (count < kParallelFrom) return 1;
    cpu_set_t allowed;
    size_t processors = std::thread::hardware_concurrency();
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = size_t(CPU_COUNT(&allowed));
    return std::clamp(std::min({processors, kMostThreads, count / kPerThread}), size_t{1}, kMostThreads);
}

// Does the work of shared until the whole sort is done.
void SortShared(const TextStore& store, Spare spare, SharedGroups* shared) {
    Sorter sorter(store, spare, shared);
    auto sort = [&sorter](const Group& g) { sorter.Sort(g.e, g.n, g.depth, g.len, g.loaded, g.byte); };
    while (shared->DoNext(sort)) {
    }
}

}  // namespace

void SortCollated(const TextStore& store, TextItem* items, size_t count) {
    // Splitting through spare room is faster than in place, but the room costs memory beside
    // the list: it is at most a quarter of the list, shared out among the threads, and at most
    // kMostSpare items a thread; larger groups are split in place.
    const size_t threads = ThreadsFor(count);
    const size_t slice = count > kMedium ? std::min(count / 4 / threads, kMostSpare) : 0;
    SpareRoom room(slice * threads);
    if (threads == 1) {
        Sorter sorter(store, Spare{room.items, slice});
        sorter.Sort(items, count, 0, kUnknown, false, 0);
    } else {
        SharedGroups shared(threads, count);
        shared.Give(Group{items, count, 0, kUnknown, false, 0});
        // The helpers take no signals: they go on to the threads that expect them.
        sigset_t all, previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        std::vector<std::thread> helpers;
        helpers.reserve(threads - 1);
        try {
            while (helpers.size() + 1 < threads) {
                const Spare spare{room.items + slice * (helpers.size() + 1), slice};
                helpers.emplace_back(SortShared, std::cref(store), spare, &shared);
            }
        } catch (const std::system_error&) {
            // Fewer threads sort it: this one alone at least (passes are shared out all the
            // same: whoever starts one makes every part nobody else takes).
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        SortShared(store, Spare{room.items, slice}, &shared);
        // Every group is sorted: the data is cleared while the helpers end.
        for (size_t i = 0; i < count; ++i) items[i].data = 0;
        for (std::thread& helper : helpers) helper.join();
        return;
    }
    for (size_t i = 0; i < count; ++i) items[i].data = 0;
}

void SortCollated(std::vector<std::string>* texts) {
    TextList list;
    list.items.reserve(texts->size());
    for (const std::string& t : *texts) {
        if (!list.Add(t)) return;  // beyond what a store can name: left as they are
    }
    // Refs grow in the order the texts were added, so each one finds its text's place again.
    std::vector<TextRef> added;
    added.reserve(list.Count());
    for (const TextItem& item : list.items) added.push_back(item.ref);
    SortCollated(list.store, list.items.data(), list.Count());
    std::vector<std::string> sorted;
    sorted.reserve(texts->size());
    for (const TextItem& item : list.items) {
        size_t from = size_t(std::lower_bound(added.begin(), added.end(), item.ref) - added.begin());
        sorted.push_back(std::move((*texts)[from]));
    }
    texts->swap(sorted);
}

}  // namespace plat::kernel
