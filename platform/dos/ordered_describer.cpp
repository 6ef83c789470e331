/*
 * Describes ranges of a batch's entries in place, and holds the one changeable plan for listings.
 */
#include "dos/ordered_describer.h"

namespace plat::dos {

DescribePlan DefaultPlan() { return DescribePlan{1024, UsableThreads(8), 1024}; }

DescribePlan& ListingPlan() {
    static DescribePlan plan = DefaultPlan();
    return plan;
}

void DescribeRing::Describe(void* self, size_t begin, size_t end) {
    DescribeRing& ring = *static_cast<DescribeRing*>(self);
    // Only begin picks the batch, so a range must not cross into the next.
    const size_t number = begin / ring.batch;
    DescribeBatch& batch = ring.Of(number);
    const size_t first = number * ring.batch;
    for (size_t i = begin; i < end; ++i) {
        DescribeJob& job = batch.jobs[i - first];
        if (!job.known) job.present = DescribeEntry(ring.dirfd, batch.NameOf(job), job.type, job.details, &job.info);
    }
    // Counted after the loop, because a full count lets the caller deliver and clear the batch.
    batch.described.fetch_add(end - begin);
}

}  // namespace plat::dos
