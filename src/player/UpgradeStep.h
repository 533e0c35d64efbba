#pragma once

namespace platform {
class FieldVisitor;
}

// One row of a gun's upgrade table; row 0 is the gun as bought.
struct UpgradeStep {
    int price = 0;  // coins for reaching this step
    int damage = 0; // gun damage at this step

    void Describe(platform::FieldVisitor& visitor);
};
