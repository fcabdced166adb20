#include "ArpProber.h"

namespace lumivex {

ArpExchange::Link ArpProber::linkOf(const LanInterface& lan) {
    ArpExchange::Link link;
    link.index = lan.index;
    link.address = lan.address;
    link.mac = lan.mac;
    link.range = {lan.first, lan.last};
    return link;
}

Result<std::unique_ptr<ArpProber>> ArpProber::open(const LanInterface& lan, double now, double budget) {
    int e = 0;
    auto exchange = ArpExchange::open(linkOf(lan), now, budget, &e);
    if (!exchange) return lanSocketError("cannot open an ARP socket", e);
    return std::unique_ptr<ArpProber>(new ArpProber(std::move(exchange)));
}

Status ArpProber::sendDue(double now) {
    if (const int e = exchange_->sendDue(now)) return lanSweepStopped("ARP request failed", e);
    return {};
}

void ArpProber::readAnswers(double now, std::vector<Found>& found) {
    answers_.clear();
    exchange_->readAnswers(now, answers_);
    for (const auto& answer : answers_)
        found.push_back({answer.address, answer.mac});
}

} // namespace lumivex
