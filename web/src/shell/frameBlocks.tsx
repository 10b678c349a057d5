import type { JSX } from 'solid-js';

// The frame's blocks around the form, each in its place on the page; their contents come
// with the page frame.

export function Intro(): JSX.Element {
  return <div class="intro" data-block="intro" />;
}

export function SettingsFileRow(): JSX.Element {
  return <div class="import-export" data-block="import-export" />;
}

export function FeedbackCard(): JSX.Element {
  return <div class="section-card" data-block="feedback" />;
}

export function DonationButton(): JSX.Element {
  return <div class="donation" data-block="donation" />;
}

export function NoticesLine(): JSX.Element {
  return <p class="notices" data-block="notices" />;
}

