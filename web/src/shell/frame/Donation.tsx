import type { JSX } from 'solid-js';
import { donateUrl } from '../site';
import { newWindow } from './outsideLink';

export function DonationButton(): JSX.Element {
  return (
    <div class="donation" data-block="donation">
      <a href={donateUrl} {...newWindow}>
        <img class="donate-btn-img" src="images/paypal.png" alt="paypal" />
      </a>
    </div>
  );
}
