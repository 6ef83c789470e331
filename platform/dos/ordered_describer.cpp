#include "dos/ordered_describer.h"

namespace plat::dos {

DescribePlan DefaultPlan() { return DescribePlan{1024, UsableThreads(8), 4096}; }

DescribePlan& ListingPlan() {
    static DescribePlan plan = DefaultPlan();
    return plan;
}

void DescribeBatch::Describe(void* self, size_t begin, size_t end) {
    DescribeBatch& batch = *static_cast<DescribeBatch*>(self);
    for (size_t i = begin; i < end; ++i) {
        DescribeJob& job = batch.jobs[i];
        if (!job.known) job.present = DescribeEntry(batch.dirfd, batch.NameOf(job), job.type, job.details, &job.info);
    }
}

}  // namespace plat::dos
