#pragma once
// The game's conditional inspector attribute: shows a field or property read-only, or hides
// it, unless another member compares to a value as given. Several may sit on one member.
#include <any>
#include <string>

#include "platform/core/TypeMetadata.h"

enum class ComparisonType : int {
    Equals = 1,
    NotEqual = 2,
    GreaterThan = 3,
    SmallerThan = 4,
    SmallerOrEqual = 5,
    GreaterOrEqual = 6,
};

enum class DisablingType : int {
    ReadOnly = 2,
    DontDraw = 3,
};

class DrawIfAttribute : public Platform::PropertyAttribute {
public:
    DrawIfAttribute(std::string comparedPropertyName, std::any comparedValue, ComparisonType comparisonType,
                    DisablingType disablingType = DisablingType::DontDraw)
        : comparedPropertyName_(std::move(comparedPropertyName)),
          comparedValue_(std::move(comparedValue)),
          comparisonType_(comparisonType),
          disablingType_(disablingType) {}

    Platform::AttributeUsage Usage() const override {
        return {Platform::AttributeTargets::Field | Platform::AttributeTargets::Property, true, true};
    }

    const std::string& comparedPropertyName() const { return comparedPropertyName_; }
    const std::any& comparedValue() const { return comparedValue_; }
    ComparisonType comparisonType() const { return comparisonType_; }
    DisablingType disablingType() const { return disablingType_; }

private:
    std::string comparedPropertyName_;
    std::any comparedValue_;
    ComparisonType comparisonType_;
    DisablingType disablingType_;
};
