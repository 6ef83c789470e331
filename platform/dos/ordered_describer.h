// Describing the entries of one directory, many at once. A listing hands over its entries in
// order and gets each back, described, in that same order. The first entries are described on
// the calling thread as they come; a listing that needs more stats than that (the execute bits of
// every file of a large folder, or a host whose readdir gives no types) has the rest described
// in batches by a few helper threads: while they stat one batch, the caller reads the next
// entries into another and hands on the entries of the batch before. The helpers last as long
// as the describer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/helper_threads.h"
#include "dos/host_dir.h"
#include "kernel/kernel.h"

namespace plat::dos {

// When and how a describer brings in helper threads.
struct DescribePlan {
    size_t serialStats;  // the entries described on the calling thread before any helper starts
    size_t threads;      // the threads in all, the calling one included; 1 starts no helper
    size_t batch;        // the entries handed to the helpers at a time
};

// The plan of this host: helpers only after a thousand stats (some milliseconds of work, against
// a few tens of microseconds to start the threads), on the processors the process may use, at
// most eight threads in all (the stats of a million files take about a tenth of a second then).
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

// Entries being described together, in the order they came.
struct DescribeBatch {
    int dirfd = -1;
    kernel::LargeVector<DescribeJob> jobs;
    std::string text;  // the names nothing else keeps, each followed by a zero byte

    const char* NameOf(const DescribeJob& job) const { return job.name ? job.name : text.data() + job.nameAt; }
    void Clear() {
        jobs.clear();
        text.clear();
    }
    // A task of HelperThreads: describes jobs [begin, end) of the batch at self.
    static void Describe(void* self, size_t begin, size_t end);
};

// Deliver is called as deliver(Payload&, std::string_view name, const EntryInfo* info) for every
// entry in the order Add got them, info null for an entry that has gone; always on the thread
// that calls Add and End.
template <class Payload, class Deliver>
class OrderedDescriber {
public:
    OrderedDescriber(int dirfd, const DescribePlan& plan, Deliver deliver)
        : dirfd_(dirfd), plan_(plan), deliver_(std::move(deliver)) {
        if (plan_.batch == 0) plan_.batch = 1;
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
                const bool present = DescribeEntry(dirfd_, name.data(), type, details, &info);
                deliver_(payload, name, present ? &info : nullptr);
                return;
            }
            Begin();
        }
        DescribeBatch& batch = batches_[filling_];
        DescribeJob job{lasting ? name.data() : nullptr, 0, uint32_t(name.size()), type, details, known != nullptr,
                        true, known ? *known : EntryInfo{}};
        if (!lasting) {
            job.nameAt = uint32_t(batch.text.size());
            batch.text.append(name);
            batch.text.push_back('\0');
        }
        batch.jobs.push_back(job);
        payloads_[filling_].push_back(std::move(payload));
        if (batch.jobs.size() >= plan_.batch) Cycle();
    }

    // Delivers every entry not delivered yet.
    void End() {
        if (!helpers_) return;
        DescribeBatch& last = batches_[filling_];
        if (out_) helpers_->Finish();
        if (!last.jobs.empty()) helpers_->Start(&DescribeBatch::Describe, &last, last.jobs.size());
        if (out_) DeliverAll(1 - filling_);
        out_ = false;
        helpers_->Finish();
        DeliverAll(filling_);
    }

    // Whether helper threads were brought in.
    bool Helped() const { return helpers_.has_value(); }

private:
    void Begin() {
        for (int i = 0; i < 2; ++i) {
            batches_[i].dirfd = dirfd_;
            batches_[i].jobs.reserve(plan_.batch);
            payloads_[i].reserve(plan_.batch);
        }
        helpers_.emplace(plan_.threads - 1);
    }

    // Hands the full batch to the helpers, and then the entries of the batch handed to them
    // before (described by now) on to deliver; the next entries go into that one.
    void Cycle() {
        const int full = filling_, before = 1 - filling_;
        if (out_) helpers_->Finish();
        helpers_->Start(&DescribeBatch::Describe, &batches_[full], batches_[full].jobs.size());
        if (out_) DeliverAll(before);
        out_ = true;
        filling_ = before;
    }

    void DeliverAll(int which) {
        DescribeBatch& batch = batches_[which];
        kernel::LargeVector<Payload>& payloads = payloads_[which];
        for (size_t i = 0; i < batch.jobs.size(); ++i) {
            const DescribeJob& job = batch.jobs[i];
            deliver_(payloads[i], std::string_view(batch.NameOf(job), job.nameSize), job.present ? &job.info : nullptr);
        }
        batch.Clear();
        payloads.clear();
    }

    int dirfd_;
    DescribePlan plan_;
    Deliver deliver_;
    size_t stats_ = 0;
    DescribeBatch batches_[2];
    kernel::LargeVector<Payload> payloads_[2];
    int filling_ = 0;   // the batch that takes new entries
    bool out_ = false;  // whether the other one is with the helpers
    // Last, so that it goes first: the helpers are done with the batches before those go.
    std::optional<HelperThreads> helpers_;
};

}  // namespace plat::dos
