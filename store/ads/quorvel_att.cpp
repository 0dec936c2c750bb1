/*
 * Runs the given callback synchronously and keeps no copy of it.
 */
#include "store/ads/quorvel_att.h"

void QuorvelATT::Init(const std::function<void(Status)>& callback) {
  if (callback) callback(Status::NotAvailable);
}
