#pragma once
// The language is global state: every test that changes it leaves Czech behind.

#include <gtest/gtest.h>

#include "i18n/localization.h"

namespace arvelo::test {

class EnglishMode : public ::testing::Test {
protected:
    void SetUp() override { AppLocale::setLanguage(AppLanguage::english); }
    void TearDown() override { AppLocale::setLanguage(AppLanguage::czech); }
};

}  // namespace arvelo::test
