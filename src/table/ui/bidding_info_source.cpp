// The reader of the caller's inferred ranges.
#include "table/ui/bidding_info_source.h"

namespace quorvel::table {

namespace {
BiddingInfoReader& reader() {
    static BiddingInfoReader installed;
    return installed;
}
}  // namespace

void setBiddingInfoReader(BiddingInfoReader r) {
    reader() = std::move(r);
}

BiddingInfo biddingInfoOfCall(int seat) {
    if (reader()) return reader()(seat);
    return {};
}

}  // namespace quorvel::table
