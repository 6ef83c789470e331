// Describing the entries of one directory, many at once. A listing hands over its entries in
// order and gets each back, described, in that same order. The first entries are described on
// the calling thread as they come; a listing that needs more stats than that (the execute bits of
// every file of a large folder, or a host whose readdir gives no types) has the rest described
// by a few helper threads. The entries go into batches, a few of them in a ring: a full batch is
// handed to the helpers at once, the caller goes on filling the next, and passes the entries of
// the oldest batch on as soon as all of them are described. The helpers last as long as the
// describer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dos/helper_threads.h"
#include "dos/host_dir.h"
#include "kernel/kernel.h"

namespace plat::dos {

// When and how a describer brings in helper threads.
struct DescribePlan {
    size_t serialStats;  // the entries described on the calling thread before any helper starts
    size_t threads;      // the threads in all, the calling one included; 1 starts no helper
    size_t batch;        // the entries of a batch
};

// The plan of this host: helpers only after a thousand stats (a millisecond or more of work,
// against some tens of microseconds to start the threads), on the processors the process may use,
// at most eight threads in all (the stats of a million files take about a fifth of a second then).
DescribePlan DefaultPlan();
// The plan that listings follow; tests and benchmarks change it.
DescribePlan& ListingPlan();

// An entry in a batch: where its name is, what to ask, and, once described, what it is.
struct DescribeJob {
    const char* name;  // zero-terminated; null: in the batch's own text, from nameAt
    uint32_t nameAt;
    uint32_t nameSize;
    unsigned char type;
    bool details;
    bool known;    // info was known without a stat; the entry is only passed on
    bool present;  // false: the entry had gone when it was described
    EntryInfo info;
};

// Entries described together, in the order they came.
struct DescribeBatch {
    kernel::LargeVector<DescribeJob> jobs;
    std::string text;  // the names nothing else keeps, each followed by a zero byte
    // How many jobs are described; set to 0 before the batch is handed to the helpers.
    std::atomic<size_t> described{0};

    const char* NameOf(const DescribeJob& job) const { return job.name ? job.name : text.data() + job.nameAt; }
};

// The batches of a describer, which its helpers work through: batch number k holds the tasks
// numbered k * batch to (k + 1) * batch and lives in slot k % kSlots.
struct DescribeRing {
    static constexpr size_t kSlots = 4;
    int dirfd = -1;
    size_t batch = 1;
    DescribeBatch slots[kSlots];

    DescribeBatch& Of(size_t number) { return slots[number % kSlots]; }
    // A task of HelperThreads: describes the tasks [begin, end) of the ring at self.
    static void Describe(void* self, size_t begin, size_t end);
};

// Deliver is called as deliver(Payload&, std::string_view name, const EntryInfo* info) for every
// entry in the order Add got them, info null for an entry that has gone; always on the thread
// that calls Add and End.
template <class Payload, class Deliver>
class OrderedDescriber {
public:
    OrderedDescriber(int dirfd, const DescribePlan& plan, Deliver deliver)
        : plan_(plan), deliver_(std::move(deliver)) {
        ring_.dirfd = dirfd;
        ring_.batch = plan_.batch = std::max<size_t>(plan_.batch, 1);
    }
    OrderedDescriber(const OrderedDescriber&) = delete;
    OrderedDescriber& operator=(const OrderedDescriber&) = delete;

    // Adds the entry name of readdir type type, to be described as DescribeEntry does (details
    // as its needDetails), or, with known, to be passed on as known says. name ends in a zero
    // byte; when lasting, it stays where it is until the entry has been delivered, otherwise it is
    // copied. The entry may be delivered before Add returns, or later.
    void Add(std::string_view name, bool lasting, unsigned char type, bool details, const EntryInfo* known,
             Payload&& payload) {
        if (!helpers_) {
            if (known) {
                deliver_(payload, name, known);
                return;
            }
            if (stats_ < plan_.serialStats || plan_.threads <= 1) {
                ++stats_;
                EntryInfo info;
                const bool present = DescribeEntry(ring_.dirfd, name.data(), type, details, &info);
                deliver_(payload, name, present ? &info : nullptr);
                return;
            }
            Begin();
        }
        const size_t slot = filled_ % DescribeRing::kSlots;
        DescribeBatch& batch = ring_.slots[slot];
        DescribeJob job{lasting ? name.data() : nullptr, 0, uint32_t(name.size()), type, details, known != nullptr,
                        true, known ? *known : EntryInfo{}};
        if (!lasting) {
            job.nameAt = uint32_t(batch.text.size());
            batch.text.append(name);
            batch.text.push_back('\0');
        }
        batch.jobs.push_back(job);
        payloads_[slot].push_back(std::move(payload));
        if (batch.jobs.size() == plan_.batch) HandOver();
    }

    // Delivers every entry not delivered yet.
    void End() {
        if (!helpers_) return;
        if (!ring_.Of(filled_).jobs.empty()) HandOver();
        while (delivered_ < filled_) DeliverOldest();
    }

    // Whether helper threads were brought in.
    bool Helped() const { return helpers_.has_value(); }

private:
    void Begin() {
        for (size_t i = 0; i < DescribeRing::kSlots; ++i) {
            ring_.slots[i].jobs.reserve(plan_.batch);
            payloads_[i].reserve(plan_.batch);
        }
        helpers_.emplace(plan_.threads - 1, &DescribeRing::Describe, &ring_, plan_.batch);
    }

    // Hands the batch being filled to the helpers; passes on the oldest batches that are done,
    // and waits for the oldest when no slot is left for the next batch.
    void HandOver() {
        DescribeBatch& batch = ring_.Of(filled_);
        batch.described.store(0);
        helpers_->Publish(filled_ * plan_.batch + batch.jobs.size());
        ++filled_;
        while (delivered_ < filled_ && Described(delivered_)) DeliverOldest();
        if (filled_ - delivered_ == DescribeRing::kSlots) DeliverOldest();
    }

    bool Described(size_t number) {
        DescribeBatch& batch = ring_.Of(number);
        return batch.described.load() == batch.jobs.size();
    }

    // Delivers the entries of the oldest batch not delivered, helping to describe them first.
    void DeliverOldest() {
        const size_t number = delivered_;
        helpers_->RunUntil([this, number] { return Described(number); });
        DescribeBatch& batch = ring_.Of(number);
        kernel::LargeVector<Payload>& payloads = payloads_[number % DescribeRing::kSlots];
        for (size_t i = 0; i < batch.jobs.size(); ++i) {
            const DescribeJob& job = batch.jobs[i];
            deliver_(payloads[i], std::string_view(batch.NameOf(job), job.nameSize), job.present ? &job.info : nullptr);
        }
        batch.jobs.clear();
        batch.text.clear();
        payloads.clear();
        ++delivered_;
    }

    DescribePlan plan_;
    Deliver deliver_;
    size_t stats_ = 0;
    DescribeRing ring_;
    kernel::LargeVector<Payload> payloads_[DescribeRing::kSlots];
    size_t filled_ = 0;     // the batches handed to the helpers; the next one is being filled
    size_t delivered_ = 0;  // the batches delivered
    // Last, so that it goes first: the helpers are done with the batches before those go.
    std::optional<HelperThreads> helpers_;
};

}  // namespace plat::dos
